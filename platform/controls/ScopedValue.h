#pragma once
// A variable set for the duration of a scope: a flag raised while something runs, a counter
// one deeper while a dispatch nests. The old value comes back when the scope ends, also when
// it is left by an exception.
#include <utility>

namespace platform {

template <class T> class ScopedValue {
  public:
    ScopedValue(T& variable, T value)
        : variable_(variable), old_(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable_ = std::move(old_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

  private:
    T& variable_;
    T old_;
};

} // namespace platform
