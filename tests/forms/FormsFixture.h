/*
 * Gives each test a 1024 by 768 screen installed in the shared Desktop and a newly made
 * application. Tests build forms with NewForm and Add, send input through FScreen or Click, and
 * call Run to have the messages processed. TearDown replaces the application again and clears the
 * desktop's exception handler, so neither reaches the next test.
 */
#pragma once
// A fresh application on a headless screen for each test.
#include "platform/controls/Desktop.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/screen/HeadlessScreen.h"
#include "platform/stdctrls/StdCtrls.h"

#include <gtest/gtest.h>

class FormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<platform::HeadlessScreen>(1024, 768);
        // Taken before the move: the desktop owns the screen, and this pointer only watches it.
        FScreen = owned.get();
        platform::Desktop::Instance().SetScreen(std::move(owned));
        ReplaceApplication();
        Application->Initialize();
    }
    void TearDown() override {
        ReplaceApplication();
        platform::Desktop::Instance().SetOnException(nullptr);
    }

    // A form made in code, owned by the application.
    TForm* NewForm(int width = 435, int height = 248) {
        TForm* form = Create<TForm>(Application);
        form->SetBounds(100, 100, width, height);
        return form;
    }
    template <class T> T* Add(TForm* form, int left, int top, int width, int height) {
        T* control = Create<T>(form);
        control->SetParent(form);
        control->SetBounds(left, top, width, height);
        return control;
    }
    void Run() { Application->ProcessMessages(); }
    void Click(TForm* form, const TControl* control) {
        // The middle of the control: 80 by 25 gives (40, 12).
        const TPoint p = control->ClientToWindow({control->Width() / 2, control->Height() / 2});
        FScreen->Click(form->WindowHandle(), platform::MouseButtonId::Left, p.X, p.Y);
    }
    TWinControl* Focused(TForm* form) const { return form->ActiveControl(); }

    platform::HeadlessScreen* FScreen = nullptr;
};
