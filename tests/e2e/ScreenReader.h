#pragma once
// Orca, the desktop's screen reader, run as a blind user runs it: started before the program on
// the test's D-Bus session, speaking through speech-dispatcher's dummy output module to a null
// sound device, and heard by reading back the utterances Orca writes to its debug log.
#include "e2e/Processes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Empty when Orca and speech-dispatcher's dummy module are installed; otherwise what is missing,
// for a test to skip with.
std::string MissingScreenReaderPackages();

class ScreenReader {
  public:
    // Starts speech-dispatcher and Orca on the X display `display` and the session bus of this
    // process's environment, and waits until Orca says that it is on. Null, with `why` set,
    // when that does not happen within half a minute.
    static std::unique_ptr<ScreenReader> Start(const std::string& display, std::string& why);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // What Orca has said so far, one utterance each, in order, without the spaces around it.
    std::vector<std::string> Spoken() const;
    // Waits until Orca says one of `utterances` (at index `from` or later); the index of what
    // it said, or nullopt when it does not within `timeout`.
    std::optional<std::size_t> WaitToHear(const std::vector<std::string>& utterances,
                                          std::size_t from,
                                          std::chrono::milliseconds timeout) const;
    // The utterances from index `from` on and Orca's own output, for a failure message.
    std::string Describe(std::size_t from) const;

  private:
    ScreenReader() = default;
    std::unique_ptr<TemporaryDirectory> FFolder;
    std::unique_ptr<ChildProcess> FSpeech, FOrca;
};

} // namespace e2e
