// Draws the style gallery of TVexoTrackBar on the headless screen (docs/gallery.png):
//  - every track style x thumb style x tick style x tick side that the control draws itself
//    (the user-drawn styles show what OnDrawTrack, OnDrawThumb and OnDrawTick paint), horizontal
//    and enabled: a column for each track and tick style, a row for each thumb style and side;
//  - every thumb style x tick side, enabled and disabled, horizontal and vertical, with the
//    default track and ticks.
// Labels are drawn by TLabel in the classic font.
//
//   gallery OUT.png
#include "platform/controls/Desktop.h"
#include "platform/forms/Application.h"
#include "platform/graphics/Dib.h"
#include "platform/stdctrls/Label.h"
#include "trackbar/VexoTrack.h"

#include <exception>
#include <iostream>
#include <string>

namespace {

const char* const TrackStyles[] = {"trUserDrawn", "trFlat", "trRaised", "trLowered"};
const char* const ThumbStyles[] = {"tsUserDrawn",        "tsRectangle",    "tsRaisedRectangle",
                                   "tsLoweredRectangle", "tsSmallPointer", "tsMediumPointer",
                                   "tsLargePointer"};
const char* const TickStyles[] = {"tiUserDrawn", "tiLine", "tiSquare", "tiRaisedSquare",
                                  "tiLoweredSquare"};
const char* const TickSides[] = {"toTopLeft", "toBottomRight", "toBoth"};

constexpr int BarLength = 84, BarThickness = 36, LabelHeight = 14, Gap = 6;
constexpr int RowHeader = 190; // room for "tsLoweredRectangle toBottomRight"

void Label(TForm* form, int x, int y, int width, const std::string& text) {
    TLabel* label = Create<TLabel>(form);
    label->SetParent(form);
    label->SetAutoSize(false);
    label->SetBounds(x, y, width, LabelHeight);
    label->SetCaption(text);
}

// Stand-ins for an application's drawing under the user-drawn styles.
void DrawTheUserDrawnParts(TVexoTrackBar* bar) {
    bar->SetOnDrawTrack([bar](TObject*, TCanvas& canvas) {
        const int w = bar->Width(), h = bar->Height();
        canvas.Brush.SetColor(clGray);
        canvas.FillRect(w > h ? TRect{8, h / 2 - 2, w - 8, h / 2 + 2}
                              : TRect{w / 2 - 2, 8, w / 2 + 2, h - 8});
    });
    bar->SetOnDrawThumb([bar](TObject*, TCanvas& canvas, int x, int y) {
        const int size = bar->ThumbSize();
        canvas.Brush.SetColor(clNavy);
        canvas.FillRect({x, y, x + size, y + size});
    });
    bar->SetOnDrawTick([](TObject*, TCanvas& canvas, int x, int y, int) {
        canvas.Brush.SetColor(clMaroon);
        canvas.FillRect({x - 1, y - 1, x + 2, y + 2});
    });
}

TVexoTrackBar* Bar(TForm* form, int x, int y, int width, int height) {
    TVexoTrackBar* bar = Create<TVexoTrackBar>(form);
    bar->SetParent(form);
    bar->SetBounds(x, y, width, height);
    bar->SetTabStop(false);
    DrawTheUserDrawnParts(bar);
    bar->SetPosition(3);
    return bar;
}

// Track style x tick style across, thumb style x tick side down; returns the height used.
int DrawProduct(TForm* form, int top) {
    const int columnWidth = BarLength + Gap;
    Label(form, Gap, top, RowHeader, "horizontal, enabled:");
    for (int track = 0; track < 4; ++track)
        for (int tick = 0; tick < 5; ++tick) {
            const int x = RowHeader + (track * 5 + tick) * columnWidth;
            Label(form, x, top, columnWidth, TrackStyles[track]);
            Label(form, x, top + LabelHeight, columnWidth, TickStyles[tick]);
        }
    int y = top + 2 * LabelHeight + Gap;
    for (int thumb = 0; thumb < 7; ++thumb)
        for (int side = 0; side < 3; ++side) {
            Label(form, Gap, y + BarThickness / 2 - LabelHeight / 2, RowHeader,
                  std::string(ThumbStyles[thumb]) + " " + TickSides[side]);
            for (int track = 0; track < 4; ++track)
                for (int tick = 0; tick < 5; ++tick) {
                    TVexoTrackBar* bar = Bar(form, RowHeader + (track * 5 + tick) * columnWidth, y,
                                             BarLength, BarThickness);
                    bar->SetTrackStyle(static_cast<TTrackStyle>(track));
                    bar->SetThumbStyle(static_cast<TThumbStyle>(thumb));
                    bar->SetTickStyle(static_cast<TTickStyle>(tick));
                    bar->SetTickOrientation(static_cast<TTickOrientation>(side));
                }
            y += BarThickness + Gap;
        }
    return y - top;
}

// Thumb style x tick side across; enabled and disabled, horizontal and vertical down.
int DrawStates(TForm* form, int top) {
    const int columnWidth = BarLength + Gap;
    int y = top;
    // A thumb style's name is wider than a column: it heads the three columns of its sides.
    for (int thumb = 0; thumb < 7; ++thumb) {
        Label(form, RowHeader + thumb * 3 * columnWidth, y, 3 * columnWidth, ThumbStyles[thumb]);
        for (int side = 0; side < 3; ++side)
            Label(form, RowHeader + (thumb * 3 + side) * columnWidth, y + LabelHeight, columnWidth,
                  TickSides[side]);
    }
    y += 2 * LabelHeight + Gap;
    for (const bool vertical : {false, true})
        for (const bool enabled : {true, false}) {
            const int height = vertical ? BarLength : BarThickness;
            Label(form, Gap, y + height / 2 - LabelHeight / 2, RowHeader,
                  std::string(vertical ? "vertical" : "horizontal") +
                      (enabled ? ", enabled" : ", disabled"));
            for (int thumb = 0; thumb < 7; ++thumb)
                for (int side = 0; side < 3; ++side) {
                    const int x = RowHeader + (thumb * 3 + side) * columnWidth;
                    TVexoTrackBar* bar = vertical ? Bar(form, x, y, BarThickness, BarLength)
                                                  : Bar(form, x, y, BarLength, BarThickness);
                    bar->SetThumbStyle(static_cast<TThumbStyle>(thumb));
                    bar->SetTickOrientation(static_cast<TTickOrientation>(side));
                    bar->SetEnabled(enabled);
                }
            y += height + Gap;
        }
    return y - top;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gallery OUT.png\n";
        return 2;
    }
    try {
        platform::Desktop::Instance().SetScreen(platform::CreateHeadlessScreen(4096, 4096));
        Application->Initialize();
        TForm* form = nullptr;
        Application->CreateForm(form);
        form->SetBorderStyle(bsNone);
        form->SetColor(clBtnFace);
        int height = DrawProduct(form, Gap);
        height += DrawStates(form, height + 3 * Gap) + 3 * Gap;
        form->SetClientWidth(RowHeader + 21 * (BarLength + Gap));
        form->SetClientHeight(height + Gap);
        form->Show();
        Application->ProcessMessages();
        if (!platform::WritePng(*form->WindowSurface(), argv[1])) {
            std::cerr << "gallery: cannot write " << argv[1] << '\n';
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "gallery: " << error.what() << '\n';
        return 1;
    }
}
