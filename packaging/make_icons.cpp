// Writes the engine's icon in the hicolor sizes: OUT/<n>x<n>/apps/tova.png for each size given.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window_icon.h"
#include "platform/console.h"
#include "platform/png.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    tova::platform::WriteErrorLine("usage: tova-icons OUT SIZE...");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    // The folder name uses each argument's text as given, so "48" gives OUT/48x48/apps, while atoi
    // turns text without a leading number into size 0.
    const std::string folder = std::string(argv[1]) + "/" + argv[i] + "x" + argv[i] + "/apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const tova::IconPicture icon = tova::DefaultWindowIcon(size);
    // A folder or PNG that cannot be made stops the run with exit code 1; sizes already written
    // stay.
    if (error || !tova::platform::WritePngFile(folder + "/tova.png", icon.width, icon.height, icon.bgra.data(), true)) {
      tova::platform::WriteErrorLine(folder + "/tova.png: cannot write the file");
      return 1;
    }
  }
  return 0;
}
