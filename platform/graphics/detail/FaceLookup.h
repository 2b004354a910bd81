#pragma once
// Finds font files the desktop's way, through fontconfig: a family by its name or the face the
// system's configuration puts in its place, the classic sans face wherever it is installed, and
// the sans-serif face that stands in for everything else. Fontconfig is loaded on the first
// question that needs it, so a program whose classic face lies at its known place never pays
// for reading the system's font configuration.
#include <memory>
#include <optional>
#include <string>

namespace platform {

// One face of a font file.
struct FaceFile {
    std::string Path;
    int Index = 0;      // the face in a collection
    std::string Family; // as the file names it
    friend bool operator==(const FaceFile&, const FaceFile&) = default;
};

struct FaceSources {
    // The folder looked in for the classic face's file before fontconfig is asked.
    std::string ClassicDir = "/usr/share/wine/fonts";
    // The configuration fontconfig reads; empty: the system's (FONTCONFIG_FILE, else its own).
    std::string ConfigFile;
};

class FaceLookup {
  public:
    static constexpr const char* ClassicFamily = "MS Sans Serif";
    static constexpr const char* ClassicFileName = "ms_sans_serif.ttf";

    explicit FaceLookup(FaceSources sources = {});
    ~FaceLookup();
    FaceLookup(const FaceLookup&) = delete;
    FaceLookup& operator=(const FaceLookup&) = delete;

    // The classic face: its file in the known folder, else the face fontconfig knows by its
    // family, else its file in any of the configured font folders (distributions commonly
    // configure fontconfig to hide bitmap-only faces, which the classic one is).
    std::optional<FaceFile> Classic();
    // The installed face of `family`, or the one the configuration binds to that name; nullopt
    // when all the configuration offers is the sans-serif face every unknown name gets.
    std::optional<FaceFile> Named(const std::string& family);
    // Fontconfig's sans-serif face.
    std::optional<FaceFile> SansSerif();
    // Whether fontconfig has been loaded.
    bool ConfigurationLoaded() const;

  private:
    struct Configuration;
    Configuration* Loaded();

    FaceSources FSources;
    std::unique_ptr<Configuration> FConfiguration;
};

} // namespace platform
