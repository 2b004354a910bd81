/*
 * Keeps a desktop in memory: window records with their pixel buffers, and a queue that carries
 * input to whoever calls NextEvent. Bounds given by the program are turned into device pixels by
 * the factor FScale before they are recorded, and the injected input, given in device pixels, is
 * divided by FScale on its way into an event. The input helpers check their window, build an Event
 * and hand it to Push, which wakes a waiting NextEvent. FQueueMutex guards only the queue and the
 * wake flag; window records, active window, capture and held buttons have no lock, so calls that
 * touch them must not overlap between threads.
 */
#include "platform/screen/HeadlessScreen.h"

#include "platform/screen/Saturate.h"
#include "platform/screen/Scaling.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace platform {

namespace {

// A negative size becomes 0, so the pixel count worked out from a clamped width and height is
// never negative.
int ClampExtent(int value) {
    return std::clamp(value, 0, MaxClientExtent);
}
int ClampCoordinate(int value) {
    return std::clamp(value, -MaxWindowCoordinate, MaxWindowCoordinate);
}

// A value outside the three buttons gives 0, which leaves FButtons unchanged when it is set or
// cleared.
std::uint32_t ButtonBit(MouseButtonId button) {
    switch (button) {
    case MouseButtonId::Left:
        return sbLeftButton;
    case MouseButtonId::Right:
        return sbRightButton;
    case MouseButtonId::Middle:
        return sbMiddleButton;
    }
    return 0;
}

// Masks the caller's shift argument, so button bits or a double-click bit passed in by mistake
// never reach an event; held buttons come from FButtons alone.
constexpr std::uint32_t ModifierBits = sbShiftKey | sbAltKey | sbCtrlKey;

// Apart from Find, so that finding a window sets up no room for building the message.
[[noreturn, gnu::noinline]] void ThrowNoWindow(const char* operation, WindowId id) {
    throw std::invalid_argument(std::string("HeadlessScreen::") + operation + ": no window " +
                                std::to_string(id));
}

} // namespace

HeadlessScreen::HeadlessScreen(int desktopWidth, int desktopHeight, int scale)
    : FDesktopWidth(desktopWidth), FDesktopHeight(desktopHeight), FScale(scale) {
    // Every later conversion divides or multiplies by FScale, so a factor below 1 must not get
    // past construction.
    if (desktopWidth <= 0 || desktopHeight <= 0 || desktopWidth > MaxClientExtent ||
        desktopHeight > MaxClientExtent)
        throw std::invalid_argument("HeadlessScreen: desktop size " + std::to_string(desktopWidth) +
                                    " x " + std::to_string(desktopHeight) + " is not in 1.." +
                                    std::to_string(MaxClientExtent));
    if (scale < 1 || scale > MaxScale)
        throw std::invalid_argument("HeadlessScreen: factor " + std::to_string(scale) +
                                    " is not in 1.." + std::to_string(MaxScale));
}

// Turns an unknown id into std::invalid_argument that names the operation, so callers may use the
// reference without a null check. Methods that call it only for this effect drop the result.
HeadlessScreen::WindowState& HeadlessScreen::Find(WindowId id, const char* operation) {
    WindowState* window = FWindows.Find(id);
    if (!window) ThrowNoWindow(operation, id);
    return *window;
}

// The cast is sound because the other overload changes nothing, and the result is handed out as
// const again.
const HeadlessScreen::WindowState& HeadlessScreen::Find(WindowId id, const char* operation) const {
    return const_cast<HeadlessScreen*>(this)->Find(id, operation);
}

// Takes device pixels and clamps them, then rebuilds the buffer because the row length changes
// with the width. Going from 4 x 3 to 2 x 5 copies 2 pixels of each of 3 rows, from offset y * 4
// to offset y * 2, and rows 3 and 4 stay 0, which is black. No event is queued here; UserResize
// does that itself.
void HeadlessScreen::SetClientSize(WindowState& width, int clientWidth, int clientHeight) {
    clientWidth = ClampExtent(clientWidth);
    clientHeight = ClampExtent(clientHeight);
    // An unchanged size keeps the buffer and its pixels without a reallocation.
    if (clientWidth == width.ClientWidth && clientHeight == width.ClientHeight) return;
    // Keep what was presented where the old and the new client area overlap.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(clientWidth) * clientHeight, 0);
    const int keepW = std::min(clientWidth, width.ClientWidth);
    const int keepH = std::min(clientHeight, width.ClientHeight);
    for (int y = 0; y < keepH; ++y)
        std::copy_n(width.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * width.ClientWidth,
                    keepW, pixels.begin() + static_cast<std::ptrdiff_t>(y) * clientWidth);
    // The copy above needs the old ClientWidth as its source stride, so the buffer and the
    // recorded size are replaced only after it.
    width.Pixels = std::move(pixels);
    width.ClientWidth = clientWidth;
    width.ClientHeight = clientHeight;
}

WindowId HeadlessScreen::CreateWindow(const WindowOptions& options) {
    // An unknown owner throws before an id is taken or a record added; owner 0 means none.
    if (options.Owner != 0) Find(options.Owner, "CreateWindow (owner)");
    // Ids count up from 1 and are not handed out again after a window is destroyed, and 0 stays
    // free to mean no window in FActive and FCapture.
    const WindowId id = FNextId++;
    WindowState w;
    w.Options = options;
    w.Role = options.Role;
    w.Left = DeviceCoordinate(options.Left, FScale);
    w.Top = DeviceCoordinate(options.Top, FScale);
    w.Caption = options.Caption;
    SetClientSize(w, DeviceExtent(options.ClientWidth, FScale),
                  DeviceExtent(options.ClientHeight, FScale));
    FWindows.Add(id, std::move(w));
    FOrder.push_back(id);
    return id;
}

// Clears everything that refers to the window. A stale FCapture would make RouteMouse throw on the
// next mouse input, and a stale FActive would make ActivateWindow queue a FocusLost for a window
// that is gone.
void HeadlessScreen::DestroyWindow(WindowId id) {
    Find(id, "DestroyWindow");
    FWindows.Erase(id);
    std::erase(FOrder, id);
    if (FActive == id) FActive = 0;
    if (FCapture == id) FCapture = 0;
    std::lock_guard lock(FQueueMutex);
    // Events still waiting for the window go too, so NextEvent does not deliver one for an id that
    // no longer exists. FQuiet must be brought up to date under the same lock, as this may empty
    // the queue.
    std::erase_if(FQueue, [id](const Event& e) { return e.Window == id; });
    QueueChanged();
}

void HeadlessScreen::ShowWindow(WindowId id, bool visible) {
    Find(id, "ShowWindow").Visible = visible;
}

// Changes made by the program queue no Moved or Resized event; only UserMove and UserResize do.
void HeadlessScreen::SetWindowBounds(WindowId id, int left, int top, int clientWidth,
                                     int clientHeight) {
    WindowState& w = Find(id, "SetWindowBounds");
    w.Left = FollowCoordinate(left, w.Left, FScale);
    w.Top = FollowCoordinate(top, w.Top, FScale);
    SetClientSize(w, DeviceExtent(clientWidth, FScale), DeviceExtent(clientHeight, FScale));
}

ScreenPoint HeadlessScreen::CentreWindow(WindowId id) {
    WindowState& w = Find(id, "CentreWindow");
    const FrameMetrics f = Frame(w.Options.Frame);
    // Frame widths are in logical units, so they are scaled before being added to the device
    // client size. With a 300 wide client, 4 on each side and factor 1, the outer width is 308,
    // and on a 1024 wide desktop Left becomes (1024 - 308) / 2 = 358. A window larger than the
    // desktop gets a negative position.
    const int outerWidth = w.ClientWidth + (f.Left + f.Right) * FScale;
    const int outerHeight = w.ClientHeight + (f.Top + f.Bottom) * FScale;
    w.Left = ClampCoordinate((FDesktopWidth - outerWidth) / 2);
    w.Top = ClampCoordinate((FDesktopHeight - outerHeight) / 2);
    // The caller learns the new place, in logical units, from this result, since no Moved event is
    // queued.
    return {FloorDiv(w.Left, FScale), FloorDiv(w.Top, FScale)};
}

void HeadlessScreen::SetCaption(WindowId id, const std::string& caption) {
    Find(id, "SetCaption").Caption = caption;
}

void HeadlessScreen::SetWindowRole(WindowId id, const WindowRole& role) {
    Find(id, "SetWindowRole").Role = role;
}

ScreenRect HeadlessScreen::WorkArea() const {
    // An empty or inverted rectangle counts as not set, and the whole desktop is used.
    const bool set = FWorkArea.Right > FWorkArea.Left && FWorkArea.Bottom > FWorkArea.Top;
    return LogicalInside(set ? FWorkArea : ScreenRect{0, 0, FDesktopWidth, FDesktopHeight}, FScale);
}

void HeadlessScreen::SetIcon(WindowId id, const std::uint32_t* pixels, const std::uint8_t* mask,
                             int width, int height) {
    // All checks come before the record is touched, so a refused icon leaves the previous one in
    // place.
    WindowState& w = Find(id, "SetIcon");
    if (width <= 0 || height <= 0 || width > 256 || height > 256)
        throw std::invalid_argument("HeadlessScreen::SetIcon: icon size " + std::to_string(width) +
                                    " x " + std::to_string(height) + " is not in 1..256");
    if (!pixels) throw std::invalid_argument("HeadlessScreen::SetIcon: no pixels");
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // The mask is applied to a copy, at the original size, because the caller's pixels are const
    // and the mask has one byte per unscaled pixel. A null mask keeps every pixel.
    std::vector<std::uint32_t> masked(pixels, pixels + count);
    if (mask)
        for (std::size_t i = 0; i < count; ++i)
            if (!mask[i]) masked[i] = 0;
    // The icon is stored enlarged: 16 x 16 at factor 2 becomes 32 x 32.
    w.IconWidth = width * FScale;
    w.IconHeight = height * FScale;
    w.IconPixels.resize(static_cast<std::size_t>(w.IconWidth) * w.IconHeight);
    CopyScaled(masked.data(), width, FScale, {0, 0, w.IconWidth, w.IconHeight}, w.IconPixels.data(),
               w.IconWidth);
}

void HeadlessScreen::SetEnabled(WindowId id, bool enabled) {
    Find(id, "SetEnabled").Enabled = enabled;
}

void HeadlessScreen::ActivateWindow(WindowId id) {
    // A popup is never the active window, as a window manager keeps it.
    if (FActive == id || Find(id, "Activate").Options.Role.Kind == WindowKind::Popup) return;
    // The loss is queued before the gain, so a reader of the queue sees the old window give up the
    // focus first.
    if (FActive != 0) Push({.Type = EventType::FocusLost, .Window = FActive});
    FActive = id;
    Push({.Type = EventType::FocusGained, .Window = id});
}

void HeadlessScreen::Activate(WindowId id) {
    // ActivateWindow returns early when the id equals FActive, so id 0 would pass unnoticed while
    // no window is active; this check makes it throw.
    Find(id, "Activate");
    ActivateWindow(id);
}

void HeadlessScreen::Present(WindowId id, const std::uint32_t* pixels, int width, int height,
                             const ScreenRect& area) {
    WindowState& w = Find(id, "Present");
    if (width < 0 || height < 0)
        throw std::invalid_argument("HeadlessScreen::Present: buffer size " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    " is negative");
    const DeviceRect r = PresentedRect(area, width, height, FScale, w.ClientWidth, w.ClientHeight);
    // An area with nothing to show returns before the pointer check, so null pixels are accepted
    // then, and nothing is added to the record of presented areas.
    if (r.Empty()) return;
    if (!pixels) throw std::invalid_argument("HeadlessScreen::Present: no pixels");
    // The destination starts at the rectangle's top-left pixel in the client buffer: Top 2 and
    // Left 5 in a 100 wide client give index 205. The stride is the client width, which may differ
    // from the width of the source buffer.
    CopyScaled(pixels, width, FScale, r,
               w.Pixels.data() + static_cast<std::ptrdiff_t>(r.Top) * w.ClientWidth + r.Left,
               w.ClientWidth);
    if (w.Presented.size() == MaxPresentedRects) w.Presented.pop_front();
    w.Presented.push_back({r.Left, r.Top, r.Right, r.Bottom});
}

void HeadlessScreen::Push(const Event& event) {
    {
        std::lock_guard lock(FQueueMutex);
        FQueue.push_back(event);
        QueueChanged();
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    FQueueSignal.notify_all();
}

void HeadlessScreen::QueueChanged() {
    // The release store pairs with the acquire load in NextEvent. Any new code that changes FQueue
    // or FWoken has to call this before unlocking, or a polling NextEvent could miss a queued
    // event.
    FQuiet.store(FQueue.empty() && !FWoken, std::memory_order_release);
}

// Fills the event and returns true when one is queued; on a timeout or a wake it returns false and
// leaves the event alone. A positive timeout waits that many milliseconds, a negative one waits
// until something comes, and 0 does not wait for events.
bool HeadlessScreen::NextEvent(Event& event, int timeoutMs) {
    if (FWaitSource && WaitWithSource({}, 0)) return false;
    // A look that does not wait, as the one that ends each drain of the queue, takes no lock
    // when there is nothing to take: what another thread queues meanwhile is found next time,
    // as if it had come a moment later.
    if (timeoutMs == 0 && FQuiet.load(std::memory_order_acquire)) return false;
    std::unique_lock lock(FQueueMutex);
    // Used as the wait's predicate, so a spurious wakeup goes back to waiting, and a Wake that
    // came before the wait began is still seen.
    const auto ready = [this] { return !FQueue.empty() || FWoken; };
    if (timeoutMs > 0)
        FQueueSignal.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    else if (timeoutMs < 0)
        FQueueSignal.wait(lock, ready);
    if (!FQueue.empty()) {
        event = FQueue.front();
        FQueue.pop_front();
        QueueChanged();
        return true;
    }
    // The wake is used up only when the queue is empty. With two events queued and a Wake pending,
    // three calls return true, true and false, and the third clears the flag.
    FWoken = false;
    QueueChanged();
    return false;
}

void HeadlessScreen::Wake() {
    {
        std::lock_guard lock(FQueueMutex);
        // A flag, not a count: several Wakes before NextEvent reaches it end a single wait.
        FWoken = true;
        QueueChanged();
    }
    FQueueSignal.notify_all();
}

void HeadlessScreen::SetCapture(WindowId id) {
    // Id 0 is accepted and releases the capture; any other id must exist.
    if (id != 0) Find(id, "SetCapture");
    FCapture = id;
}

void HeadlessScreen::ReleaseCapture() {
    FCapture = 0;
}

WindowId HeadlessScreen::Capture() const {
    return FCapture;
}

void HeadlessScreen::SetClipboardText(const std::string& text) {
    FClipboard = text;
}

std::string HeadlessScreen::ClipboardText() {
    return FClipboard;
}

bool HeadlessScreen::HasWindow(WindowId id) const {
    return FWindows.Contains(id);
}

std::vector<WindowId> HeadlessScreen::Windows() const {
    return FOrder;
}

const HeadlessScreen::WindowState& HeadlessScreen::Window(WindowId id) const {
    return Find(id, "Window");
}

std::uint32_t HeadlessScreen::PixelAt(WindowId id, int x, int y) const {
    const WindowState& w = Find(id, "PixelAt");
    if (x < 0 || y < 0 || x >= w.ClientWidth || y >= w.ClientHeight)
        throw std::out_of_range(
            "HeadlessScreen::PixelAt: (" + std::to_string(x) + ", " + std::to_string(y) +
            ") lies outside the " + std::to_string(w.ClientWidth) + " x " +
            std::to_string(w.ClientHeight) + " client area of window " + std::to_string(id));
    // Rows are stored one after another from the top, each ClientWidth pixels long.
    return w.Pixels[static_cast<std::size_t>(y) * w.ClientWidth + x];
}

const std::deque<ScreenRect>& HeadlessScreen::PresentedRects(WindowId id) const {
    return Find(id, "PresentedRects").Presented;
}

void HeadlessScreen::ClearPresentedRects(WindowId id) {
    Find(id, "ClearPresentedRects").Presented.clear();
}

WindowId HeadlessScreen::ActiveWindow() const {
    return FActive;
}

std::size_t HeadlessScreen::PendingEvents() const {
    // Push may run on another thread, so even reading the size needs the lock.
    std::lock_guard lock(FQueueMutex);
    return FQueue.size();
}

std::uint32_t HeadlessScreen::ButtonsHeld() const {
    return FButtons;
}

// False means the window is disabled; an unknown id throws instead.
bool HeadlessScreen::Accepts(WindowId id, const char* operation) const {
    return Find(id, operation).Enabled;
}

void HeadlessScreen::KeyDown(WindowId id, int virtualKey, std::uint32_t shift, bool repeat) {
    if (!Accepts(id, "KeyDown")) return;
    Push({.Type = EventType::KeyDown,
          .Window = id,
          .Key = virtualKey,
          .Shift = shift & ModifierBits,
          .Repeat = repeat});
}

void HeadlessScreen::KeyUp(WindowId id, int virtualKey, std::uint32_t shift) {
    if (!Accepts(id, "KeyUp")) return;
    Push(
        {.Type = EventType::KeyUp, .Window = id, .Key = virtualKey, .Shift = shift & ModifierBits});
}

void HeadlessScreen::TypeChar(WindowId id, char32_t ch, std::uint32_t shift) {
    if (!Accepts(id, "TypeChar")) return;
    Push({.Type = EventType::Char, .Window = id, .Ch = ch, .Shift = shift & ModifierBits});
}

// Each half checks the window for itself, so a disabled window gets neither event.
void HeadlessScreen::PressKey(WindowId id, int virtualKey, std::uint32_t shift) {
    KeyDown(id, virtualKey, shift);
    KeyUp(id, virtualKey, shift);
}

// Picks the receiving window and fills in the event's Window, X and Y. Without a capture by
// another window, the coordinates are only divided by the factor.
bool HeadlessScreen::RouteMouse(WindowId id, int x, int y, Event& event,
                                const char* operation) const {
    const WindowState& from = Find(id, operation);
    const WindowState* to = &from;
    // Wider than int, so adding window offsets to extreme coordinates cannot overflow before
    // SaturateToInt brings the sum back into range.
    long long tx = x, ty = y;
    if (FCapture != 0 && FCapture != id) {
        to = &Find(FCapture, operation);
        const FrameMetrics ff = Frame(from.Options.Frame), tf = Frame(to->Options.Frame);
        // Goes from one client area to the other through the desktop. With equal frames, x = 10 in
        // a window at Left 300 becomes 10 + 300 - 100 = 210 in a capturing window at Left 100; at
        // factor 2 the event then carries 105.
        tx += static_cast<long long>(from.Left) - to->Left + (ff.Left - tf.Left) * FScale;
        ty += static_cast<long long>(from.Top) - to->Top + (ff.Top - tf.Top) * FScale;
    }
    // The receiver's state decides: input aimed at a disabled window still arrives when an enabled
    // window holds the capture.
    if (!to->Enabled) return false;
    event.Window = to == &from ? id : FCapture;
    event.X = FloorDiv(SaturateToInt(tx), FScale);
    event.Y = FloorDiv(SaturateToInt(ty), FScale);
    return true;
}

void HeadlessScreen::PushMouse(EventType type, WindowId id, MouseButtonId button, int x, int y,
                               std::uint32_t shift, const char* operation) {
    Event event{.Type = type, .Button = button};
    // Routed before FButtons changes, so an unknown id throws without leaving a button marked as
    // held.
    const bool delivered = RouteMouse(id, x, y, event, operation);
    // The buttons change whether or not a window takes the press, as a real mouse's would.
    if (type == EventType::MouseDown) FButtons |= ButtonBit(button);
    // The buttons are updated before Shift is built, so a MouseDown includes its own button and a
    // MouseUp does not. Releasing the left button while the right is held reports only the right
    // one.
    if (type == EventType::MouseUp) FButtons &= ~ButtonBit(button);
    if (!delivered) return;
    // The double-click bit passes here because only DoubleClickPress lets it through; the other
    // callers mask it away first.
    event.Shift = (shift & (ModifierBits | sbDoubleClick)) | FButtons;
    Push(event);
}

void HeadlessScreen::MouseDown(WindowId id, MouseButtonId button, int x, int y,
                               std::uint32_t shift) {
    PushMouse(EventType::MouseDown, id, button, x, y, shift & ModifierBits, "MouseDown");
}

void HeadlessScreen::MouseMove(WindowId id, int x, int y, std::uint32_t shift) {
    // The Left given here only fills the parameter: a move neither sets nor clears a held button.
    PushMouse(EventType::MouseMove, id, MouseButtonId::Left, x, y, shift & ModifierBits,
              "MouseMove");
}

void HeadlessScreen::Wheel(WindowId id, int x, int y, int delta, bool horizontal,
                           std::uint32_t shift) {
    // Bypasses PushMouse because a wheel turn changes no button; it still follows the capture and
    // reports the buttons held.
    Event event{.Type = EventType::MouseWheel, .WheelDelta = delta, .Horizontal = horizontal};
    if (!RouteMouse(id, x, y, event, "Wheel")) return;
    event.Shift = (shift & ModifierBits) | FButtons;
    Push(event);
}

void HeadlessScreen::MouseUp(WindowId id, MouseButtonId button, int x, int y, std::uint32_t shift) {
    PushMouse(EventType::MouseUp, id, button, x, y, shift & ModifierBits, "MouseUp");
}

void HeadlessScreen::Click(WindowId id, MouseButtonId button, int x, int y, std::uint32_t shift) {
    MouseDown(id, button, x, y, shift);
    MouseUp(id, button, x, y, shift);
}

void HeadlessScreen::DoubleClickPress(WindowId id, MouseButtonId button, int x, int y,
                                      std::uint32_t shift) {
    PushMouse(EventType::MouseDown, id, button, x, y, (shift & ModifierBits) | sbDoubleClick,
              "DoubleClickPress");
}

void HeadlessScreen::RequestClose(WindowId id) {
    if (!Accepts(id, "RequestClose")) return;
    Push({.Type = EventType::CloseRequest, .Window = id});
}

void HeadlessScreen::UserResize(WindowId id, int clientWidth, int clientHeight) {
    WindowState& w = Find(id, "UserResize");
    if (!w.Enabled) return;
    // The size is already in device pixels, so it is not converted as in SetWindowBounds.
    SetClientSize(w, clientWidth, clientHeight);
    // Reports the size read back from the record, after clamping, in logical units: 800 device
    // pixels at factor 2 arrive as 400. The event is queued even if the size did not change.
    Push({.Type = EventType::Resized,
          .Window = id,
          .X = CeilDiv(w.ClientWidth, FScale),
          .Y = CeilDiv(w.ClientHeight, FScale)});
}

void HeadlessScreen::UserMove(WindowId id, int left, int top) {
    WindowState& w = Find(id, "UserMove");
    if (!w.Enabled) return;
    // The event below is built from the clamped position, so it agrees with the record.
    w.Left = ClampCoordinate(left);
    w.Top = ClampCoordinate(top);
    Push({.Type = EventType::Moved,
          .Window = id,
          .X = FloorDiv(w.Left, FScale),
          .Y = FloorDiv(w.Top, FScale)});
}

void HeadlessScreen::UserActivate(WindowId id) {
    if (!Accepts(id, "UserActivate")) return;
    ActivateWindow(id);
}

void HeadlessScreen::RequestExpose(WindowId id) {
    // Only checks that the window exists: unlike keys and mouse buttons, this event also reaches a
    // disabled window, as does MouseLeave.
    Find(id, "RequestExpose");
    Push({.Type = EventType::Expose, .Window = id});
}

void HeadlessScreen::MouseLeave(WindowId id) {
    Find(id, "MouseLeave");
    Push({.Type = EventType::MouseLeave, .Window = id});
}

void HeadlessScreen::SetCursorShape(CursorShape shape) {
    FCursor = shape;
}

void HeadlessScreen::RequestQuit() {
    // Belongs to no window, so no id is looked up and no disabled window can hold it back.
    Push({.Type = EventType::Quit});
}

} // namespace platform
