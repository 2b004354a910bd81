/*
 * Finds the font file for a family name, going through fontconfig when the classic face's known
 * path does not answer. Queries share one configuration, built by Loaded() on first need and kept
 * whether the load worked or not. Substituted() turns a name into a pattern and Match() turns the
 * pattern into a face. Since fontconfig offers a nearest face even for a name it does not know,
 * Classic() and Named() then check whether that face really answers the name, Named() using the
 * cached sans-serif face as the mark of an unknown one.
 */
#include "platform/graphics/detail/FaceLookup.h"

#include <fontconfig/fontconfig.h>

#include <unistd.h>

#include <cctype>
#include <string_view>
#include <vector>

namespace platform {

namespace {

bool Readable(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

// Family names compare as fontconfig compares them: case and blanks do not count.
bool SameFamily(std::string_view a, std::string_view b) {
    // Both names are folded in full before comparing, so "MS Sans Serif" equals "mssansserif"; the
    // cast to unsigned char matters because tolower is undefined for most negative values.
    const auto folded = [](std::string_view name) {
        std::string out;
        for (const char c : name)
            if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    return folded(a) == folded(b);
}

std::string StringOf(const FcChar8* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The families of a pattern, in order; with `strongOnly`, only those bound strongly (the name
// asked for and the families the configuration binds to it as equals), not the weak defaults.
std::vector<std::string> FamiliesOf(const FcPattern* pattern, bool strongOnly) {
    std::vector<std::string> families;
    // The value fetched here points into the pattern and is not a copy, so each name is copied
    // into a std::string that can outlive the pattern.
    FcValue value;
    FcValueBinding binding;
    for (int i = 0;
         FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i)
        if (value.type == FcTypeString && (!strongOnly || binding != FcValueBindingWeak))
            families.push_back(StringOf(value.u.s));
    return families;
}

// A face fontconfig found, with every family name it carries (a face may carry several).
struct MatchedFace {
    FaceFile Face;
    std::vector<std::string> Families;

    bool Carries(const std::string& family) const {
        for (const std::string& name : Families)
            if (SameFamily(name, family)) return true;
        return false;
    }
};

} // namespace

// Owns one FcConfig; a null Config after construction means the load failed, and Loaded() then
// hands out no configuration.
struct FaceLookup::Configuration {
    explicit Configuration(const std::string& file) {
        if (file.empty()) {
            Config = FcInitLoadConfigAndFonts();
            return;
        }
        Config = FcConfigCreate();
        // Parsing comes before building the font set, because the font directories come from the
        // parsed file; if either step fails the half-made object is destroyed and Config goes back
        // to null.
        if (Config && (!FcConfigParseAndLoad(Config, reinterpret_cast<const FcChar8*>(file.c_str()),
                                             FcTrue) ||
                       !FcConfigBuildFonts(Config))) {
            FcConfigDestroy(Config);
            Config = nullptr;
        }
    }
    ~Configuration() {
        if (Config) FcConfigDestroy(Config);
    }
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    // The pattern fontconfig matches for `family`, after the configuration's substitutions.
    Pattern Substituted(const std::string& family) const {
        Pattern pattern(FcPatternCreate());
        if (!pattern) return pattern;
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.c_str()));
        // FcFontMatch expects both substitutions to have been applied: first the configuration's
        // rules, then defaults for what is still unset.
        FcConfigSubstitute(Config, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        return pattern;
    }

    // The best installed face for a substituted pattern.
    std::optional<MatchedFace> Match(FcPattern* pattern) const {
        if (!pattern) return std::nullopt;
        FcResult result = FcResultNoMatch;
        const Pattern match(FcFontMatch(Config, pattern, &result));
        FcChar8* file = nullptr;
        if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
            return std::nullopt;
        MatchedFace matched;
        matched.Face.Path = StringOf(file);
        FcPatternGetInteger(match.get(), FC_INDEX, 0, &matched.Face.Index);
        matched.Families = FamiliesOf(match.get(), false);
        if (!matched.Families.empty()) matched.Face.Family = matched.Families.front();
        return matched;
    }

    FcConfig* Config = nullptr;
    // The outer optional says whether the question has been asked, the inner one whether a face
    // was found, so a miss is remembered too.
    std::optional<std::optional<FaceFile>> SansSerif;
};

FaceLookup::FaceLookup(FaceSources sources) : FSources(std::move(sources)) {}

FaceLookup::~FaceLookup() = default;

// Turns true at the first Loaded() call whatever came of it; Classic() answered from the known
// path leaves it false.
bool FaceLookup::ConfigurationLoaded() const {
    return FConfiguration != nullptr;
}

FaceLookup::Configuration* FaceLookup::Loaded() {
    if (!FConfiguration) FConfiguration = std::make_unique<Configuration>(FSources.ConfigFile);
    return FConfiguration->Config ? FConfiguration.get() : nullptr;
}

std::optional<FaceFile> FaceLookup::Classic() {
    const std::string known = FSources.ClassicDir + "/" + ClassicFileName;
    if (Readable(known)) return FaceFile{known, 0, ClassicFamily};
    Configuration* configuration = Loaded();
    if (!configuration) return std::nullopt;
    const std::string family = ClassicFamily;
    const Pattern pattern = configuration->Substituted(family);
    if (const auto matched = configuration->Match(pattern.get());
        matched && matched->Carries(family))
        return matched->Face;
    // Last resort: look for the file itself by name in each configured font directory, the first
    // readable one winning.
    FcStrList* dirs = FcConfigGetFontDirs(configuration->Config);
    std::optional<FaceFile> found;
    while (FcChar8* dir = dirs ? FcStrListNext(dirs) : nullptr) {
        const std::string path = StringOf(dir) + "/" + ClassicFileName;
        if (Readable(path)) {
            found = FaceFile{path, 0, family};
            break;
        }
    }
    // The loop leaves by break rather than return so that the list is released here on both
    // outcomes.
    if (dirs) FcStrListDone(dirs);
    return found;
}

std::optional<FaceFile> FaceLookup::Named(const std::string& family) {
    Configuration* configuration = Loaded();
    if (!configuration) return std::nullopt;
    const Pattern pattern = configuration->Substituted(family);
    const std::optional<MatchedFace> matched = configuration->Match(pattern.get());
    if (!matched) return std::nullopt;
    // A face carrying a strongly bound family is accepted even if it is also the sans-serif face,
    // so this test must come before the comparison below.
    for (const std::string& bound : FamiliesOf(pattern.get(), true))
        if (matched->Carries(bound)) return matched->Face;
    // Weaker aliases (Arial to Helvetica to a face of its design, a name to its generic
    // monospace) are the desktop's choice too; only the face every unknown name ends at is not.
    if (matched->Face != SansSerif()) return matched->Face;
    return std::nullopt;
}

std::optional<FaceFile> FaceLookup::SansSerif() {
    Configuration* configuration = Loaded();
    if (!configuration) return std::nullopt;
    if (!configuration->SansSerif) {
        const Pattern pattern = configuration->Substituted("sans-serif");
        const std::optional<MatchedFace> matched = configuration->Match(pattern.get());
        configuration->SansSerif = matched ? std::optional<FaceFile>(matched->Face) : std::nullopt;
    }
    return *configuration->SansSerif;
}

} // namespace platform
