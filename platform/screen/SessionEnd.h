#pragma once
// How the session ends a program from outside: its display goes away, or it is sent SIGINT or
// SIGTERM. Either way the program says so in one line on standard error, named by its own name.
#include <functional>
#include <string>

namespace platform {

// Ends the process at once, status 1, with the line "<program>: the display <display> went away".
// No exit handler or destructor runs: the program's windows live on a connection that is gone,
// and tearing them down through it would wait for an answer that never comes.
[[noreturn]] void EndForLostDisplay(const char* display);

// While watched, SIGINT and SIGTERM only note that the program is to end, and the message loop
// ends it in order (TerminationSignal); a second one while the first is pending ends the
// process at once, as unwatched. Unwatched is the system's default. `wake` (nullptr: nothing)
// is called at once after each such signal, from a thread of the watch's own (a handler may do
// next to nothing), so that a loop waiting for a message looks at once.
void WatchTerminationSignals(bool watch, std::function<void()> wake = nullptr);
// The signal that asked the program to end while it was watched, 0 while none has.
int TerminationSignal();
// "SIGINT" or "SIGTERM" for those two, "signal N" for any other.
std::string TerminationSignalName(int signal);
// Once the program has let go of its windows after such a signal: ends the process by that
// signal, as its default would have, so that the shell or service manager that started it sees
// why it ended. Does nothing when no signal asked.
void EndByTerminationSignal();

} // namespace platform
