// Finding faces through fontconfig, against a private configuration and font folder so that the
// answers do not depend on the machine: names to faces, the classic face wherever it lies, and
// a configuration that offers nothing.
#include "platform/graphics/detail/FaceLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

const fs::path SystemDejaVu = "/usr/share/fonts/truetype/dejavu";
const fs::path SystemClassic = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// Rules of the shape desktops ship, in their order: a metric-compatible face bound to a name as
// its equal, a name sent to its generic family, every other name sent to sans-serif, and the
// generic families resolved to faces.
constexpr const char* DesktopRules = R"(
  <alias binding="same"><family>Arial</family><accept><family>DejaVu Serif</family></accept></alias>
  <alias><family>Courier New</family><default><family>monospace</family></default></alias>
  <match target="pattern">
    <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>monospace</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
)";

// What distributions commonly configure: faces without outlines are hidden.
constexpr const char* HideBitmapFaces = R"(
  <selectfont><rejectfont><pattern>
    <patelt name="outline"><bool>false</bool></patelt>
  </pattern></rejectfont></selectfont>
)";

// A fresh folder with a font folder of chosen faces and a configuration that reads only it.
class PrivateFonts {
  public:
    PrivateFonts()
        : FRoot(fs::temp_directory_path() / ("vexo-facelookup-" + std::to_string(getpid()))) {
        fs::remove_all(FRoot);
        fs::create_directories(FRoot / "fonts");
        fs::create_directories(FRoot / "classic");
    }
    ~PrivateFonts() { fs::remove_all(FRoot); }
    PrivateFonts(const PrivateFonts&) = delete;
    PrivateFonts& operator=(const PrivateFonts&) = delete;

    // Links `file` into `folder` ("fonts": where fontconfig looks; "classic": the known folder),
    // by its own name unless given another.
    fs::path Add(const fs::path& file, const std::string& folder = "fonts",
                 const std::string& name = {}) const {
        const fs::path link = FRoot / folder / (name.empty() ? file.filename() : fs::path(name));
        fs::create_symlink(file, link);
        return link;
    }

    FaceSources Sources(const std::string& rules) const {
        const fs::path config = FRoot / "fonts.conf";
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>"
                              << (FRoot / "fonts").string() << "</dir>\n  <cachedir>"
                              << (FRoot / "cache").string() << "</cachedir>\n"
                              << rules << "</fontconfig>\n";
        return {(FRoot / "classic").string(), config.string()};
    }

  private:
    fs::path FRoot;
};

bool HaveSystemFaces() {
    return fs::exists(SystemDejaVu / "DejaVuSans.ttf") &&
           fs::exists(SystemDejaVu / "DejaVuSerif.ttf") &&
           fs::exists(SystemDejaVu / "DejaVuSansMono.ttf") && fs::exists(SystemClassic);
}

std::string PathOr(const std::optional<FaceFile>& face, const char* none) {
    return face ? face->Path : none;
}

} // namespace

TEST(FaceLookup, NamesResolveToTheirFaceOrTheOneTheConfigurationBindsToThem) {
    if (!HaveSystemFaces()) GTEST_SKIP() << "fonts-dejavu-core or fonts-wine is not installed";
    const PrivateFonts fonts;
    const fs::path sans = fonts.Add(SystemDejaVu / "DejaVuSans.ttf");
    const fs::path serif = fonts.Add(SystemDejaVu / "DejaVuSerif.ttf");
    const fs::path mono = fonts.Add(SystemDejaVu / "DejaVuSansMono.ttf");
    FaceLookup lookup(fonts.Sources(DesktopRules));

    struct Case {
        const char* Name;
        std::string Face; // the path found, or "none"
    };
    const Case cases[] = {
        {"DejaVu Serif", serif},
        {"dejavuserif", serif}, // fontconfig's comparison: case and blanks do not count
        {"DejaVu Sans", sans},  // the sans-serif face itself, asked for by its name
        {"Arial", serif},       // a face bound to the name as its equal
        {"Courier New", mono},  // a name sent to a generic family that is not sans-serif
        {"Tahoma", "none"},     // nothing but the sans-serif face every unknown name gets
        {"", "none"},
        {"MS Sans Serif", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PathOr(lookup.Named(c.Name), "none"), c.Face);
    }
    const std::optional<FaceFile> fallback = lookup.SansSerif();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(*fallback, (FaceFile{sans.string(), 0, "DejaVu Sans"}));
}

TEST(FaceLookup, TheClassicFaceIsFoundWhereverItLies) {
    if (!HaveSystemFaces()) GTEST_SKIP() << "fonts-dejavu-core or fonts-wine is not installed";
    struct Case {
        const char* What;
        const char* Folder;   // where its file lies: "classic", "fonts" or nowhere (nullptr)
        const char* FileName; // the name it lies there by
        const char* Rules;
        bool Found;
        bool ReadsConfiguration;
    };
    const Case cases[] = {
        {"at its known place, without reading fontconfig", "classic", "ms_sans_serif.ttf",
         HideBitmapFaces, true, false},
        {"among the configured faces, by its family", "fonts", "sserif.ttf", "", true, true},
        {"in a configured folder whose bitmap faces are hidden", "fonts", "ms_sans_serif.ttf",
         HideBitmapFaces, true, true},
        {"hidden under another name", "fonts", "sserif.ttf", HideBitmapFaces, false, true},
        {"not installed", nullptr, "", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const PrivateFonts fonts;
        fonts.Add(SystemDejaVu / "DejaVuSans.ttf");
        const fs::path file = c.Folder ? fonts.Add(SystemClassic, c.Folder, c.FileName) : "";
        FaceLookup lookup(fonts.Sources(c.Rules));
        const std::optional<FaceFile> classic = lookup.Classic();
        EXPECT_EQ(PathOr(classic, "none"), c.Found ? file.string() : "none");
        if (classic) {
            EXPECT_EQ(classic->Family, "MS Sans Serif");
        }
        EXPECT_EQ(lookup.ConfigurationLoaded(), c.ReadsConfiguration);
    }
}

TEST(FaceLookup, AConfigurationWithoutFacesOrUnreadableOffersNothing) {
    const PrivateFonts fonts;
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "no faces" : "unreadable configuration");
        FaceSources sources = fonts.Sources("");
        if (!readable) std::ofstream(sources.ConfigFile) << "<fontconfig><dir>";
        FaceLookup lookup(sources);
        EXPECT_FALSE(lookup.SansSerif());
        EXPECT_FALSE(lookup.Named("DejaVu Sans"));
        EXPECT_FALSE(lookup.Classic());
    }
}
