// Forced into every engine translation unit (not the platform layer, tools or tests).
// Engine code reaches files, clocks, randomness and the terminal only through src/platform/,
// so that time and input are passed in and headless runs are deterministic. Using any of the
// names below outside the platform layer is a compile error.
#pragma once
#ifdef __cplusplus
// Pull the standard headers in first so their own declarations are not affected.
#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cassert>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>
#endif

#pragma GCC poison fopen freopen fclose fread fwrite fprintf printf puts fputs fgets fscanf
#pragma GCC poison getenv system popen
#pragma GCC poison time clock gettimeofday clock_gettime localtime gmtime rand srand
#pragma GCC poison cout cerr clog ifstream ofstream fstream
#pragma GCC poison steady_clock system_clock high_resolution_clock sleep_for random_device
#pragma GCC poison SDL_Init SDL_GetTicks SDL_PollEvent FT_Init_FreeType
