#pragma once
// A variable set for the duration of a scope: a flag raised while something runs, a counter
// one deeper while a dispatch nests. The old value comes back when the scope ends, also when
// it is left by an exception.
#include <utility>

namespace platform {

template <class T> class ScopedValue {
  public:
    ScopedValue(T& variable, T value)
        : FVariable(variable), FOld(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { FVariable = std::move(FOld); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

  private:
    T& FVariable;
    T FOld;
};

} // namespace platform
