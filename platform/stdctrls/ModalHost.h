#pragma once
// What a button needs of the form it sits on: a modal result to set and a way to close it.
// The forms layer's TForm implements it; a button finds it as
// dynamic_cast<IModalHost*>(TopLevel()).
#include <cstdint>

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;

class IModalHost {
  public:
    virtual void SetModalResult(TModalResult result) = 0;
    virtual void Close() = 0;
    virtual ~IModalHost() = default;
};
