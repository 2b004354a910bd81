// Writes the 24 pointer thumb pictures and masks into a folder as 4-bit .bmp files with the
// standard 16-colour palette, bottom row first: make_pointer_pictures <folder>.
//
// Each picture is a silver button with white, gray and black edges whose end toward the ticks
// comes to a point two pixels wide; its mask is black over the shape and white around it.
// The pictures follow the rules below, except for a handful of pixels listed in Exceptions.
#include "platform/graphics/Dib.h"
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One hexadecimal digit per pixel, as palette indices: 0 black, 7 silver, 8 gray, F white.
using Picture = std::vector<std::string>;

constexpr char Black = '0', Silver = '7', Gray = '8', White = 'F';

Picture Blank(int w, int h) {
    return Picture(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), Black));
}

// Paints columns from..to (inclusive) of one row; an empty range paints nothing.
void Span(std::string& row, int from, int to, char c) {
    for (int x = from; x <= to; ++x)
        row[static_cast<std::size_t>(x)] = c;
}

struct Size {
    const char* Prefix;
    int S; // extent along the track
    int L() const { return 3 * S / 2; }
    int K() const { return S / 2 - 1; }
};

// Up: s wide, L high, point at the top.
Picture UpMask(const Size& z) {
    Picture m = Blank(z.S, z.L());
    for (int y = 0; y < z.K(); ++y) {
        Span(m[y], 0, z.K() - y - 1, White);
        Span(m[y], z.S - z.K() + y, z.S - 1, White);
    }
    return m;
}

// A row of the pointed part: white or gray at a, gray at b - 1 and black at b, silver between.
void PointRow(std::string& row, int a, int b, char atA) {
    row[static_cast<std::size_t>(a)] = atA;
    if (b - a >= 2) {
        Span(row, a + 1, b - 2, Silver);
        row[static_cast<std::size_t>(b - 1)] = Gray;
    }
}

Picture Up(const Size& z) {
    const int s = z.S, l = z.L(), k = z.K();
    Picture p = Blank(s, l);
    for (int y = 0; y <= l - 3; ++y) {
        const int a = std::max(0, k - y);
        PointRow(p[y], a, s - 1 - a, White);
    }
    p[l - 2][0] = White;
    p[l - 2][1] = Silver;
    Span(p[l - 2], 2, s - 2, Gray);
    p[l - 1][0] = White;
    return p;
}

// Down: s wide, L high, point at the bottom.
Picture DownMask(const Size& z) {
    Picture up = UpMask(z);
    return Picture(up.rbegin(), up.rend());
}

Picture Down(const Size& z) {
    const int s = z.S, l = z.L(), k = z.K();
    Picture p = Blank(s, l);
    Span(p[0], 0, s - 2, White);
    for (int y = 1; y <= l - 1 - k; ++y) {
        p[y][0] = White;
        Span(p[y], 1, s - 3, Silver);
        p[y][s - 2] = Gray;
    }
    for (int y = l - k; y <= l - 1; ++y) {
        const int a = k - (l - 1 - y);
        PointRow(p[y], a, s - 1 - a, Gray);
    }
    return p;
}

// Left: L wide, s high, point at the left. c(y) is the first column of the shape.
int FirstColumn(const Size& z, int y) {
    return std::max(0, z.K() - std::min(y, z.S - 1 - y));
}

Picture LeftMask(const Size& z) {
    Picture m = Blank(z.L(), z.S);
    for (int y = 0; y < z.S; ++y)
        Span(m[y], 0, FirstColumn(z, y) - 1, White);
    return m;
}

Picture Left(const Size& z) {
    const int s = z.S, l = z.L(), k = z.K();
    Picture p = Blank(l, s);
    for (int y = 0; y < s; ++y) {
        const int c = FirstColumn(z, y);
        std::string& row = p[y];
        if (y == 0) {
            Span(row, c, l - 1, White);
        } else if (y == 1) {
            row[c] = White;
            Span(row, c + 1, l - 2, Silver);
        } else if (y <= k) {
            row[c] = White;
            Span(row, c + 1, l - 3, Silver);
            row[l - 2] = Gray;
        } else if (y <= s - 3) {
            row[c + 1] = Gray;
            Span(row, c + 2, l - 3, Silver);
            row[l - 2] = Gray;
        } else if (y == s - 2) {
            Span(row, c + 1, l - 2, Gray);
        }
    }
    return p;
}

// Right: L wide, s high, point at the right. e(y) is the last column of the shape.
Picture RightMask(const Size& z) {
    Picture m = LeftMask(z);
    for (auto& row : m)
        row.assign(row.rbegin(), row.rend());
    return m;
}

Picture Right(const Size& z) {
    const int s = z.S, l = z.L(), k = z.K();
    Picture p = Blank(l, s);
    for (int y = 0; y < s; ++y) {
        const int e = l - 1 - FirstColumn(z, y);
        std::string& row = p[y];
        if (y == 0) {
            Span(row, 0, e, White);
        } else if (y <= k) {
            row[0] = White;
            Span(row, 1, e - 1, Silver);
            row[e] = Gray;
        } else if (y <= s - 3) {
            row[0] = White;
            Span(row, 1, e - 2, Silver);
            row[e - 1] = Gray;
        } else if (y == s - 2) {
            row[0] = White;
            row[1] = Silver;
            Span(row, 2, e - 1, Gray);
        } else {
            row[0] = White;
        }
    }
    return p;
}

// Pixels of the pictures as they were drawn, where they differ from the rules.
struct PixelException {
    const char* Name;
    int X, Y;
    char Colour;
};
constexpr PixelException Exceptions[] = {
    {"SMDOWNTHUMB", 6, 0, Gray},    {"SMDOWNTHUMB", 1, 9, Silver},  {"SMDOWNTHUMB", 2, 10, Silver},
    {"MEDDOWNTHUMB", 11, 0, White}, {"MEDDOWNTHUMB", 0, 13, White}, {"MEDDOWNTHUMB", 1, 14, White},
    {"MEDDOWNTHUMB", 2, 15, White}, {"MEDDOWNTHUMB", 3, 16, White}, {"MEDDOWNTHUMB", 4, 17, White},
    {"LGDOWNTHUMB", 14, 1, Silver}, {"LGRIGHTTHUMB", 22, 7, Gray},  {"LGRIGHTTHUMB", 23, 7, Black},
};

platform::Surface ToSurface(const Picture& p) {
    platform::Surface surface(static_cast<int>(p[0].size()), static_cast<int>(p.size()));
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            surface.At(x, y) =
                platform::StandardPalette16[std::stoi(std::string(1, p[y][x]), nullptr, 16)];
    return surface;
}

bool Write(const std::string& folder, const std::string& name, Picture picture) {
    for (const PixelException& e : Exceptions)
        if (name == e.Name) picture[e.Y][e.X] = e.Colour;
    const auto bytes = platform::EncodeDib(ToSurface(picture), 4, true);
    const std::string path = folder + "/" + name + ".bmp";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_pointer_pictures: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pointer_pictures <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    for (const Size z : {Size{"SM", 8}, Size{"MED", 12}, Size{"LG", 16}}) {
        const std::string p = z.Prefix;
        ok = Write(folder, p + "UPTHUMB", Up(z)) && ok;
        ok = Write(folder, p + "UPTHUMBMASK", UpMask(z)) && ok;
        ok = Write(folder, p + "DOWNTHUMB", Down(z)) && ok;
        ok = Write(folder, p + "DOWNTHUMBMASK", DownMask(z)) && ok;
        ok = Write(folder, p + "LEFTTHUMB", Left(z)) && ok;
        ok = Write(folder, p + "LEFTTHUMBMASK", LeftMask(z)) && ok;
        ok = Write(folder, p + "RIGHTTHUMB", Right(z)) && ok;
        ok = Write(folder, p + "RIGHTTHUMBMASK", RightMask(z)) && ok;
    }
    return ok ? 0 : 1;
}
