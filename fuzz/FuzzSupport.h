#pragma once
// What the fuzz targets share: a fault report that stops the run, the check that an error
// message is one readable line, and the headless application they drive.
#include "platform/controls/Desktop.h"
#include "platform/forms/Application.h"
#include "platform/screen/HeadlessScreen.h"
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace fuzz {

// A broken invariant: says which and ends the run, so libFuzzer keeps the input.
[[noreturn]] inline void Fault(const std::string& what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// An error the platform raised for bad input: one line, beginning with `prefix`, without
// control characters.
inline void CheckErrorMessage(const std::exception& error, std::string_view prefix) {
    const std::string_view text = error.what();
    if (text.substr(0, prefix.size()) != prefix)
        Fault("error message does not begin with '" + std::string(prefix) +
              "': " + std::string(text));
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            Fault("control character " + std::to_string(static_cast<unsigned char>(c)) +
                  " in error message: " + std::string(text));
}

// A fresh application on a small headless desktop; exceptions that the message loop catches
// are faults, since nothing the targets do may raise one there.
inline platform::HeadlessScreen& StartHeadlessApplication(int desktopWidth, int desktopHeight) {
    auto owned = std::make_unique<platform::HeadlessScreen>(desktopWidth, desktopHeight);
    platform::HeadlessScreen& screen = *owned;
    platform::Desktop::Instance().SetScreen(std::move(owned));
    ReplaceApplication();
    Application->Initialize();
    Application->SetOnException([](const std::exception& e) {
        Fault(std::string("exception in the message loop: ") + e.what());
    });
    return screen;
}

} // namespace fuzz
