/*
 * Shows hint text in a small framed popup. ActivateHint keeps the text as the caption, from which
 * Paint draws it with the same inset that CalcHintRect measured with.
 */
#include "platform/controls/HintWindow.h"
#include "platform/controls/PopupWindow.h"

namespace {
constexpr int FrameWidth = 1;
constexpr int Margin = 2;
constexpr int Inset = FrameWidth + Margin; // from the window's edge to the text
} // namespace

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
    SetColor(clInfoBk);
    Font().SetColor(clInfoText);
    SetVisible(false);
}

TRect THintWindow::CalcHintRect(const std::string& text) const {
    TCanvas measure;
    measure.Font.Assign(Font());
    // Three pixels on each side: a text of 40 by 13 gives 46 by 19.
    return {0, 0, measure.TextWidth(text) + 2 * Inset, measure.TextHeight(text) + 2 * Inset};
}

void THintWindow::ActivateHint(const TRect& bounds, const std::string& text,
                               platform::WindowId owner) {
    SetCaption(text);
    platform::ShowPopup(*this, bounds, text, owner);
}

void THintWindow::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Pen.SetColor(clWindowFrame);
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(Color());
    canvas.Rectangle(ClientRect());
    canvas.Font.Assign(Font());
    // The text is drawn without a background of its own; the solid style is then put back.
    canvas.Brush.SetStyle(bsClear);
    canvas.TextOut(Inset, Inset, Caption());
    canvas.Brush.SetStyle(bsSolid);
}
