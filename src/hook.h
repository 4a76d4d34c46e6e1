// Hook: one call from a subsystem into another, as kept in the call tables (FrameCalls,
// InputCalls, SceneCalls ...). A hook is either a plain function or a function with a context
// pointer that it receives first, so that a test can observe a call without a global.
//
//   calls.stepScript = StepScript;                                   // plain
//   calls.stepScript = {[](void* log, Engine& e) { ... }, &myLog};   // with a context
#pragma once
#include <type_traits>
#include <utility>

namespace tova {

template <typename Signature>
class Hook;

template <typename R, typename... Args>
class Hook<R(Args...)> {
 public:
  using Plain = R (*)(Args...);
  using WithContext = R (*)(void* context, Args...);

  Hook() = default;
  Hook(std::nullptr_t) {}
  // Any function or captureless lambda of the plain signature.
  template <typename F, std::enable_if_t<std::is_convertible_v<F, Plain>, int> = 0>
  Hook(F function) : plain_(static_cast<Plain>(function)) {}
  // A function of the signature with a leading context pointer, and that context.
  template <typename F, std::enable_if_t<std::is_convertible_v<F, WithContext>, int> = 0>
  Hook(F function, void* context) : withContext_(static_cast<WithContext>(function)), context_(context) {}

  R operator()(Args... args) const {
    if (withContext_ != nullptr) return withContext_(context_, std::forward<Args>(args)...);
    return plain_(std::forward<Args>(args)...);
  }

  explicit operator bool() const { return plain_ != nullptr || withContext_ != nullptr; }
  bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }

 private:
  Plain plain_ = nullptr;
  WithContext withContext_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace tova
