#include "e2e/ScreenReader.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace e2e {
namespace {

constexpr const char* dummyModule = "/usr/lib/speech-dispatcher-modules/sd_dummy";

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Polls `ready` every 50 ms until it holds or `timeout` passes.
template <class Ready> bool WaitUntil(Ready ready, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
}

// Ends a process and whatever it started in its process group (speech-dispatcher's modules).
void StopGroup(std::unique_ptr<ChildProcess>& process) {
    if (process && process->Running()) kill(-process->Pid(), SIGTERM);
    process.reset();
}

// Orca will not start while another Orca of the same user runs anywhere on the machine (a test
// running beside this one, the user's own screen reader). In a process namespace of its own it
// sees only itself, and it ends with the unshare that runs it; where that is not allowed, Orca
// runs as it is.
std::vector<std::string> OrcaCommand(const std::vector<std::string>& arguments) {
    static const bool separable =
        std::system("unshare --pid --fork --mount-proc --kill-child true >/dev/null 2>&1") == 0;
    std::vector<std::string> command;
    if (separable) command = {"unshare", "--pid", "--fork", "--mount-proc", "--kill-child"};
    command.push_back("orca");
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

} // namespace

std::string MissingScreenReaderPackages() {
    if (!OnPath("orca")) return "Orca is not installed (package orca)";
    if (!OnPath("speech-dispatcher") || !Exists(dummyModule))
        return "speech-dispatcher is not installed (package speech-dispatcher)";
    return {};
}

std::unique_ptr<ScreenReader> ScreenReader::Start(const std::string& display, std::string& why) {
    std::unique_ptr<ScreenReader> reader(new ScreenReader);
    reader->FFolder = std::make_unique<TemporaryDirectory>();
    const std::string folder = reader->FFolder->Path();
    for (const char* sub : {"/home", "/config", "/config/speech-dispatcher", "/runtime", "/orca"})
        mkdir((folder + sub).c_str(), 0700);
    // The dummy module "speaks" into ALSA's null device: no sound card is needed.
    std::ofstream(folder + "/config/speech-dispatcher/speechd.conf")
        << "AddModule \"dummy\" \"sd_dummy\" \"\"\nDefaultModule dummy\n"
        << "AudioOutputMethod \"alsa\"\nAudioALSADevice \"null\"\n";
    // Orca writes its debug log through a buffer; the user's customizations, which it runs at
    // start, have it write line by line instead, so that each utterance can be read as it is
    // said. Only what Orca says and such is logged (its information level), not every event.
    std::ofstream(folder + "/orca/orca-customizations.py")
        << "import orca.debug as debug\n"
        << "if debug.debugFile:\n"
        << "    debug.debugFile.flush()\n"
        << "    debug.debugFile = open(debug.debugFile.name, 'a', buffering=1)\n"
        << "debug.debugLevel = debug.LEVEL_INFO\n";
    const std::string socket = folder + "/runtime/speechd.sock";
    const std::vector<std::string> environment{"DISPLAY=" + display,
                                               "HOME=" + folder + "/home",
                                               "XDG_CONFIG_HOME=" + folder + "/config",
                                               "XDG_DATA_HOME=" + folder + "/home",
                                               "XDG_CACHE_HOME=" + folder + "/home",
                                               "XDG_RUNTIME_DIR=" + folder + "/runtime",
                                               "GSETTINGS_BACKEND=memory",
                                               "SPEECHD_ADDRESS=unix_socket:" + socket};
    reader->FSpeech = std::make_unique<ChildProcess>(
        std::vector<std::string>{"speech-dispatcher", "--run-single", "--timeout", "0",
                                 "--config-dir", folder + "/config/speech-dispatcher",
                                 "--communication-method", "unix_socket", "--socket-path", socket},
        environment, folder + "/speech.log");
    if (!WaitUntil([&] { return Exists(socket) || !reader->FSpeech->Running(); }, 15s) ||
        !Exists(socket)) {
        why = "speech-dispatcher did not start: " + ReadFile(folder + "/speech.log");
        return nullptr;
    }
    reader->FOrca = std::make_unique<ChildProcess>(
        OrcaCommand({"--user-prefs", folder + "/orca", "--debug-file", folder + "/orca-debug.out"}),
        environment, folder + "/orca.log");
    if (!reader->WaitToHear({"Screen reader on."}, 0, 30s)) {
        why = "Orca did not say that it is on: " + reader->Describe(0);
        return nullptr;
    }
    return reader;
}

ScreenReader::~ScreenReader() {
    StopGroup(FOrca);
    StopGroup(FSpeech);
}

std::vector<std::string> ScreenReader::Spoken() const {
    // Each utterance is one line of the debug log: "... - SPEECH OUTPUT: 'text'", at times with
    // the voice after the closing quote ("{'established': False}"), which holds quotes too.
    static const std::regex utterance(R"(SPEECH OUTPUT: '(.*)'\s*(\{.*\})?$)");
    std::vector<std::string> spoken;
    std::istringstream lines(ReadFile(FFolder->Path() + "/orca-debug.out"));
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (!std::regex_search(line, found, utterance)) continue;
        std::string said = found[1];
        said.erase(0, said.find_first_not_of(' '));
        said.erase(said.find_last_not_of(' ') + 1);
        spoken.push_back(said);
    }
    return spoken;
}

std::optional<std::size_t> ScreenReader::WaitToHear(const std::vector<std::string>& utterances,
                                                    std::size_t from,
                                                    std::chrono::milliseconds timeout) const {
    std::optional<std::size_t> heard;
    WaitUntil(
        [&] {
            const std::vector<std::string> spoken = Spoken();
            for (std::size_t i = from; i < spoken.size() && !heard; ++i)
                if (std::find(utterances.begin(), utterances.end(), spoken[i]) != utterances.end())
                    heard = i;
            return heard.has_value() || !FOrca->Running();
        },
        timeout);
    return heard;
}

std::string ScreenReader::Describe(std::size_t from) const {
    std::string text = "Orca said";
    const std::vector<std::string> spoken = Spoken();
    for (std::size_t i = from; i < spoken.size(); ++i)
        text += "\n  [" + std::to_string(i) + "] " + spoken[i];
    if (from >= spoken.size()) text += " nothing";
    const std::string output = ReadFile(FFolder->Path() + "/orca.log");
    if (!output.empty()) text += "\nOrca's output:\n" + output;
    return text;
}

} // namespace e2e
