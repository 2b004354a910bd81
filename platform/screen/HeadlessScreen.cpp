#include "platform/screen/HeadlessScreen.h"

#include "platform/screen/Scaling.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace platform {

namespace {

int ClampExtent(int v) {
    return std::clamp(v, 0, MaxClientExtent);
}
int ClampCoordinate(int v) {
    return std::clamp(v, -MaxWindowCoordinate, MaxWindowCoordinate);
}

int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

std::uint32_t ButtonBit(MouseButtonId button) {
    switch (button) {
    case MouseButtonId::Left:
        return LeftButton;
    case MouseButtonId::Right:
        return RightButton;
    case MouseButtonId::Middle:
        return MiddleButton;
    }
    return 0;
}

constexpr std::uint32_t ModifierBits = ShiftKey | AltKey | CtrlKey;

} // namespace

HeadlessScreen::HeadlessScreen(int desktopWidth, int desktopHeight, int scale)
    : desktopWidth_(desktopWidth), desktopHeight_(desktopHeight), scale_(scale) {
    if (desktopWidth <= 0 || desktopHeight <= 0 || desktopWidth > MaxClientExtent ||
        desktopHeight > MaxClientExtent)
        throw std::invalid_argument("HeadlessScreen: desktop size " + std::to_string(desktopWidth) +
                                    " x " + std::to_string(desktopHeight) + " is not in 1.." +
                                    std::to_string(MaxClientExtent));
    if (scale < 1 || scale > MaxScale)
        throw std::invalid_argument("HeadlessScreen: factor " + std::to_string(scale) +
                                    " is not in 1.." + std::to_string(MaxScale));
}

HeadlessScreen::WindowState& HeadlessScreen::Find(WindowId id, const char* operation) {
    const auto it = windows_.find(id);
    if (it == windows_.end())
        throw std::invalid_argument(std::string("HeadlessScreen::") + operation + ": no window " +
                                    std::to_string(id));
    return it->second;
}

const HeadlessScreen::WindowState& HeadlessScreen::Find(WindowId id, const char* operation) const {
    return const_cast<HeadlessScreen*>(this)->Find(id, operation);
}

void HeadlessScreen::SetClientSize(WindowState& w, int clientWidth, int clientHeight) {
    clientWidth = ClampExtent(clientWidth);
    clientHeight = ClampExtent(clientHeight);
    if (clientWidth == w.clientWidth && clientHeight == w.clientHeight) return;
    // Keep what was presented where the old and the new client area overlap.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(clientWidth) * clientHeight, 0);
    const int keepW = std::min(clientWidth, w.clientWidth);
    const int keepH = std::min(clientHeight, w.clientHeight);
    for (int y = 0; y < keepH; ++y)
        std::copy_n(w.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w.clientWidth, keepW,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * clientWidth);
    w.pixels = std::move(pixels);
    w.clientWidth = clientWidth;
    w.clientHeight = clientHeight;
}

WindowId HeadlessScreen::CreateWindow(const WindowOptions& options) {
    if (options.owner != 0) Find(options.owner, "CreateWindow (owner)");
    const WindowId id = nextId_++;
    WindowState w;
    w.options = options;
    w.left = DeviceCoordinate(options.left, scale_);
    w.top = DeviceCoordinate(options.top, scale_);
    w.caption = options.caption;
    SetClientSize(w, DeviceExtent(options.clientWidth, scale_),
                  DeviceExtent(options.clientHeight, scale_));
    windows_.emplace(id, std::move(w));
    order_.push_back(id);
    return id;
}

void HeadlessScreen::DestroyWindow(WindowId id) {
    Find(id, "DestroyWindow");
    windows_.erase(id);
    std::erase(order_, id);
    if (active_ == id) active_ = 0;
    if (capture_ == id) capture_ = 0;
    std::lock_guard lock(queueMutex_);
    std::erase_if(queue_, [id](const Event& e) { return e.window == id; });
}

void HeadlessScreen::ShowWindow(WindowId id, bool visible) {
    Find(id, "ShowWindow").visible = visible;
}

void HeadlessScreen::SetWindowBounds(WindowId id, int left, int top, int clientWidth,
                                     int clientHeight) {
    WindowState& w = Find(id, "SetWindowBounds");
    w.left = FollowCoordinate(left, w.left, scale_);
    w.top = FollowCoordinate(top, w.top, scale_);
    SetClientSize(w, DeviceExtent(clientWidth, scale_), DeviceExtent(clientHeight, scale_));
}

ScreenPoint HeadlessScreen::CentreWindow(WindowId id) {
    WindowState& w = Find(id, "CentreWindow");
    const FrameMetrics f = Frame(w.options.frame);
    const int outerWidth = w.clientWidth + (f.left + f.right) * scale_;
    const int outerHeight = w.clientHeight + (f.top + f.bottom) * scale_;
    w.left = ClampCoordinate((desktopWidth_ - outerWidth) / 2);
    w.top = ClampCoordinate((desktopHeight_ - outerHeight) / 2);
    return {FloorDiv(w.left, scale_), FloorDiv(w.top, scale_)};
}

void HeadlessScreen::SetCaption(WindowId id, const std::string& caption) {
    Find(id, "SetCaption").caption = caption;
}

void HeadlessScreen::SetIcon(WindowId id, const std::uint32_t* pixels, const std::uint8_t* mask,
                             int width, int height) {
    WindowState& w = Find(id, "SetIcon");
    if (width <= 0 || height <= 0 || width > 256 || height > 256)
        throw std::invalid_argument("HeadlessScreen::SetIcon: icon size " + std::to_string(width) +
                                    " x " + std::to_string(height) + " is not in 1..256");
    if (!pixels) throw std::invalid_argument("HeadlessScreen::SetIcon: no pixels");
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<std::uint32_t> masked(pixels, pixels + count);
    if (mask)
        for (std::size_t i = 0; i < count; ++i)
            if (!mask[i]) masked[i] = 0;
    w.iconWidth = width * scale_;
    w.iconHeight = height * scale_;
    w.iconPixels.resize(static_cast<std::size_t>(w.iconWidth) * w.iconHeight);
    CopyScaled(masked.data(), width, scale_, {0, 0, w.iconWidth, w.iconHeight}, w.iconPixels.data(),
               w.iconWidth);
}

void HeadlessScreen::SetEnabled(WindowId id, bool enabled) {
    Find(id, "SetEnabled").enabled = enabled;
}

void HeadlessScreen::ActivateWindow(WindowId id) {
    if (active_ == id) return;
    if (active_ != 0) Push({.type = EventType::FocusLost, .window = active_});
    active_ = id;
    Push({.type = EventType::FocusGained, .window = id});
}

void HeadlessScreen::Activate(WindowId id) {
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
    const DeviceRect r = PresentedRect(area, width, height, scale_, w.clientWidth, w.clientHeight);
    if (r.Empty()) return;
    if (!pixels) throw std::invalid_argument("HeadlessScreen::Present: no pixels");
    CopyScaled(pixels, width, scale_, r,
               w.pixels.data() + static_cast<std::ptrdiff_t>(r.top) * w.clientWidth + r.left,
               w.clientWidth);
    if (w.presented.size() == MaxPresentedRects) w.presented.pop_front();
    w.presented.push_back({r.left, r.top, r.right, r.bottom});
}

void HeadlessScreen::Push(const Event& event) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(event);
    }
    queueSignal_.notify_all();
}

bool HeadlessScreen::NextEvent(Event& event, int timeoutMs) {
    if (waitSource_ && WaitWithSource(-1, 0)) return false;
    std::unique_lock lock(queueMutex_);
    if (queue_.empty() && !woken_ && timeoutMs > 0)
        queueSignal_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [this] { return !queue_.empty() || woken_; });
    if (!queue_.empty()) {
        event = queue_.front();
        queue_.pop_front();
        return true;
    }
    woken_ = false;
    return false;
}

void HeadlessScreen::Wake() {
    {
        std::lock_guard lock(queueMutex_);
        woken_ = true;
    }
    queueSignal_.notify_all();
}

void HeadlessScreen::SetCapture(WindowId id) {
    if (id != 0) Find(id, "SetCapture");
    capture_ = id;
}

void HeadlessScreen::ReleaseCapture() {
    capture_ = 0;
}

WindowId HeadlessScreen::Capture() const {
    return capture_;
}

void HeadlessScreen::SetClipboardText(const std::string& text) {
    clipboard_ = text;
}

std::string HeadlessScreen::ClipboardText() {
    return clipboard_;
}

bool HeadlessScreen::HasWindow(WindowId id) const {
    return windows_.contains(id);
}

std::vector<WindowId> HeadlessScreen::Windows() const {
    return order_;
}

const HeadlessScreen::WindowState& HeadlessScreen::Window(WindowId id) const {
    return Find(id, "Window");
}

std::uint32_t HeadlessScreen::PixelAt(WindowId id, int x, int y) const {
    const WindowState& w = Find(id, "PixelAt");
    if (x < 0 || y < 0 || x >= w.clientWidth || y >= w.clientHeight)
        throw std::out_of_range(
            "HeadlessScreen::PixelAt: (" + std::to_string(x) + ", " + std::to_string(y) +
            ") lies outside the " + std::to_string(w.clientWidth) + " x " +
            std::to_string(w.clientHeight) + " client area of window " + std::to_string(id));
    return w.pixels[static_cast<std::size_t>(y) * w.clientWidth + x];
}

const std::deque<ScreenRect>& HeadlessScreen::PresentedRects(WindowId id) const {
    return Find(id, "PresentedRects").presented;
}

void HeadlessScreen::ClearPresentedRects(WindowId id) {
    Find(id, "ClearPresentedRects").presented.clear();
}

WindowId HeadlessScreen::ActiveWindow() const {
    return active_;
}

std::size_t HeadlessScreen::PendingEvents() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

std::uint32_t HeadlessScreen::ButtonsHeld() const {
    return buttons_;
}

bool HeadlessScreen::Accepts(WindowId id, const char* operation) const {
    return Find(id, operation).enabled;
}

void HeadlessScreen::KeyDown(WindowId id, int virtualKey, std::uint32_t shift, bool repeat) {
    if (!Accepts(id, "KeyDown")) return;
    Push({.type = EventType::KeyDown,
          .window = id,
          .key = virtualKey,
          .shift = shift & ModifierBits,
          .repeat = repeat});
}

void HeadlessScreen::KeyUp(WindowId id, int virtualKey, std::uint32_t shift) {
    if (!Accepts(id, "KeyUp")) return;
    Push(
        {.type = EventType::KeyUp, .window = id, .key = virtualKey, .shift = shift & ModifierBits});
}

void HeadlessScreen::TypeChar(WindowId id, char32_t ch, std::uint32_t shift) {
    if (!Accepts(id, "TypeChar")) return;
    Push({.type = EventType::Char, .window = id, .ch = ch, .shift = shift & ModifierBits});
}

void HeadlessScreen::PressKey(WindowId id, int virtualKey, std::uint32_t shift) {
    KeyDown(id, virtualKey, shift);
    KeyUp(id, virtualKey, shift);
}

bool HeadlessScreen::RouteMouse(WindowId id, int x, int y, Event& event,
                                const char* operation) const {
    const WindowState& from = Find(id, operation);
    WindowId target = id;
    long long tx = x, ty = y;
    if (capture_ != 0 && capture_ != id) {
        const WindowState& to = Find(capture_, operation);
        const FrameMetrics ff = Frame(from.options.frame), tf = Frame(to.options.frame);
        tx += static_cast<long long>(from.left) - to.left + (ff.left - tf.left) * scale_;
        ty += static_cast<long long>(from.top) - to.top + (ff.top - tf.top) * scale_;
        target = capture_;
    }
    if (!Find(target, operation).enabled) return false;
    event.window = target;
    event.x = FloorDiv(ClampToInt(tx), scale_);
    event.y = FloorDiv(ClampToInt(ty), scale_);
    return true;
}

void HeadlessScreen::PushMouse(EventType type, WindowId id, MouseButtonId button, int x, int y,
                               std::uint32_t shift, const char* operation) {
    Event event{.type = type, .button = button};
    const bool delivered = RouteMouse(id, x, y, event, operation);
    // The buttons change whether or not a window takes the press, as a real mouse's would.
    if (type == EventType::MouseDown) buttons_ |= ButtonBit(button);
    if (type == EventType::MouseUp) buttons_ &= ~ButtonBit(button);
    if (!delivered) return;
    event.shift = (shift & (ModifierBits | DoubleClick)) | buttons_;
    Push(event);
}

void HeadlessScreen::MouseDown(WindowId id, MouseButtonId button, int x, int y,
                               std::uint32_t shift) {
    PushMouse(EventType::MouseDown, id, button, x, y, shift & ModifierBits, "MouseDown");
}

void HeadlessScreen::MouseMove(WindowId id, int x, int y, std::uint32_t shift) {
    PushMouse(EventType::MouseMove, id, MouseButtonId::Left, x, y, shift & ModifierBits,
              "MouseMove");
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
    PushMouse(EventType::MouseDown, id, button, x, y, (shift & ModifierBits) | DoubleClick,
              "DoubleClickPress");
}

void HeadlessScreen::RequestClose(WindowId id) {
    if (!Accepts(id, "RequestClose")) return;
    Push({.type = EventType::CloseRequest, .window = id});
}

void HeadlessScreen::UserResize(WindowId id, int clientWidth, int clientHeight) {
    WindowState& w = Find(id, "UserResize");
    if (!w.enabled) return;
    SetClientSize(w, clientWidth, clientHeight);
    Push({.type = EventType::Resized,
          .window = id,
          .x = CeilDiv(w.clientWidth, scale_),
          .y = CeilDiv(w.clientHeight, scale_)});
}

void HeadlessScreen::UserMove(WindowId id, int left, int top) {
    WindowState& w = Find(id, "UserMove");
    if (!w.enabled) return;
    w.left = ClampCoordinate(left);
    w.top = ClampCoordinate(top);
    Push({.type = EventType::Moved,
          .window = id,
          .x = FloorDiv(w.left, scale_),
          .y = FloorDiv(w.top, scale_)});
}

void HeadlessScreen::UserActivate(WindowId id) {
    if (!Accepts(id, "UserActivate")) return;
    ActivateWindow(id);
}

void HeadlessScreen::RequestExpose(WindowId id) {
    Find(id, "RequestExpose");
    Push({.type = EventType::Expose, .window = id});
}

void HeadlessScreen::RequestQuit() {
    Push({.type = EventType::Quit});
}

} // namespace platform
