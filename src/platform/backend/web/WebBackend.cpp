// The page's listeners, the canvas and the clock. The listeners live on the page for the
// module's whole life; they call the exported functions below, which find the current backend.
#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>

#include <cmath>
#include <string_view>

#include "platform/Log.h"

namespace {
// The page's listeners are never removed, so they can fire before a backend exists or after it is
// gone. The exported functions test this pointer and drop such events.
WebBackend* current = nullptr;

// Schemes a game link may have: the web's and the stores'.
bool MayOpen(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://", "market://", "amzn://"})
    if (url.substr(0, scheme.size()) == scheme) return true;
  return false;
}

// clang-format off
EM_JS(void, web_listen, (), {
  const canvas = Module.canvas;
  const place = (x, y) => {
    const box = canvas.getBoundingClientRect();
    return [(x - box.left) * canvas.width / Math.max(box.width, 1), (y - box.top) * canvas.height / Math.max(box.height, 1)];
  };
  const touches = (kind) => (event) => {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      const [x, y] = place(touch.clientX, touch.clientY);
      Module._grillory_web_touch(kind, touch.identifier, x, y);
    }
    if (kind >= 2) Module.grilloryGesture();
  };
  const options = {passive: false};
  canvas.addEventListener('touchstart', touches(0), options);
  canvas.addEventListener('touchmove', touches(1), options);
  canvas.addEventListener('touchend', touches(2), options);
  canvas.addEventListener('touchcancel', touches(3), options);
  let mouseDown = false;
  const mouse = (kind) => (event) => {
    if (event.button !== 0 && kind !== 1) return;
    if (kind === 1 && !mouseDown && event.target !== canvas) return;
    if (kind === 0) mouseDown = true;
    if (kind === 2) { if (!mouseDown) return; mouseDown = false; }
    const [x, y] = place(event.clientX, event.clientY);
    Module._grillory_web_mouse(kind, x, y);
    if (kind !== 1) Module.grilloryGesture();
  };
  canvas.addEventListener('mousedown', mouse(0));
  window.addEventListener('mousemove', mouse(1));
  window.addEventListener('mouseup', mouse(2));
  window.addEventListener('keydown', (event) => {
    Module.grilloryGesture();
    if (event.key === 'Escape' && !event.repeat) Module._grillory_web_key(1);
  });
  window.addEventListener('keyup', (event) => { if (event.key === 'Escape') Module._grillory_web_key(0); });
  document.addEventListener('visibilitychange', () => Module._grillory_web_visibility(document.hidden ? 1 : 0));
  // A phone held sideways, which the page asks to turn upright, is away too.
  Module.grilloryTurned = () => Module._grillory_web_sideways(Module.grillorySideways && Module.grillorySideways() ? 1 : 0);
  Module.grilloryTurned();
  // A page the browser freezes (to save a phone's battery) says so before and after.
  document.addEventListener('freeze', () => Module._grillory_web_frozen(1));
  document.addEventListener('resume', () => Module._grillory_web_frozen(0));
  // The browser's back gesture: while the game has a use for the back key, one history entry
  // of the page's own, taken back each time it is used (and put back at once), reaches the game
  // as the back key. Dropping the entry (web_use_back) comes back as a popstate of its own.
  Module.grilloryBack = () => {
    const dropped = Module.grilloryDropping;
    Module.grilloryDropping = false;
    if (Module.grilloryBackUsed) history.pushState({grillory: true}, "");
    if (!dropped) Module._grillory_web_back();
  };
  window.addEventListener('popstate', Module.grilloryBack);
});

EM_JS(void, web_use_back, (int used), {
  Module.grilloryBackUsed = used !== 0;
  const held = history.state && history.state.grillory;
  if (Module.grilloryBackUsed && !held) history.pushState({grillory: true}, "");
  if (!Module.grilloryBackUsed && held && !Module.grilloryDropping) {
    Module.grilloryDropping = true;
    history.back();
  }
});

EM_JS(int, web_canvas_width, (), { return Module.canvas.width; });
EM_JS(int, web_canvas_height, (), { return Module.canvas.height; });

// Places the canvas over the picture alone and sizes its pixels (see WebBackend.h).
EM_JS(void, web_fit_canvas, (int referenceWidth, int referenceHeight), {
  const canvas = Module.canvas;
  const fit = Math.min(window.innerWidth / referenceWidth, window.innerHeight / referenceHeight);
  const cssWidth = referenceWidth * fit + 'px', cssHeight = referenceHeight * fit + 'px';
  if (canvas.style.width !== cssWidth) canvas.style.width = cssWidth;
  if (canvas.style.height !== cssHeight) canvas.style.height = cssHeight;
  const density = window.devicePixelRatio || 1;
  let width = Math.max(1, canvas.clientWidth * density);
  let height = Math.max(1, canvas.clientHeight * density);
  const scale = Math.min(width / referenceWidth, height / referenceHeight);
  if (scale > 1) { width /= scale; height /= scale; }
  width = Math.round(width);
  height = Math.round(height);
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
});

// The canvas reads the frame where it lies in the module's memory, with no copy in between;
// the view is made again when the frame moves or the memory grows (a grown memory is a new
// buffer, and the old one is left empty).
EM_JS(void, web_present, (const void* pixels, int width, int height), {
  const canvas = Module.canvas;
  if (canvas.width !== width || canvas.height !== height) return;
  if (!Module.grilloryContext) Module.grilloryContext = canvas.getContext('2d', {alpha: false});
  let picture = Module.grilloryPicture;
  if (!picture || picture.width !== width || picture.height !== height || picture.data.buffer !== HEAPU8.buffer ||
      picture.data.byteOffset !== pixels)
    picture = Module.grilloryPicture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                                     width, height);
  Module.grilloryContext.putImageData(picture, 0, 0);
  if (Module.grilloryShown) { Module.grilloryShown(); Module.grilloryShown = null; }
});

EM_JS(void, web_frame_timed, (double whole, double presenting), {
  if (Module.grilloryFrameTimed) Module.grilloryFrameTimed(whole, presenting);
});

EM_JS(void, web_open, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// The browser's share sheet where it takes files, else a download of the file under its name.
EM_JS(void, web_offer_file, (const char* path, const char* type), {
  const name = UTF8ToString(path).split('/').pop();
  const file = new File([FS.readFile(UTF8ToString(path))], name, {type: UTF8ToString(type)});
  if (navigator.canShare && navigator.canShare({files: [file]})) {
    navigator.share({files: [file]}).catch((error) => console.warn('sharing ' + name + ': ' + error.message));
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(file);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});
// clang-format on

constexpr int kReferenceWidth = 720;
// Example for web_fit_canvas: a 400 x 800 canvas at density 3 wants 1200 x 2400, the scale is
// min(1.67, 1.875) = 1.67, and the canvas becomes 720 x 1440. A scale of 1 or less leaves the size
// as it is.
constexpr int kReferenceHeight = 1280;
}  // namespace

WebBackend::WebBackend(bool scriptedClock) : scriptedClock(scriptedClock) {
  current = this;
  web_listen();
  // Gives Size() a real value before the first PollEvents.
  FitCanvas();
}

WebBackend::~WebBackend() { current = nullptr; }

WebBackend* WebBackend::Current() { return current; }

void WebBackend::PollEvents(std::vector<InputEvent>& events) {
  frameStart = emscripten_get_now();
  ++frames;
  FitCanvas();
  events.insert(events.end(), queued.begin(), queued.end());
  queued.clear();
}

void WebBackend::FitCanvas() {
  web_fit_canvas(kReferenceWidth, kReferenceHeight);
  // Read back from the canvas, so the rounding done in the script is not repeated here.
  size = {web_canvas_width(), web_canvas_height()};
}

void WebBackend::Present(const Image& frame) {
  lastFrame = &frame;
  if (frame.Empty()) return;
  const double before = emscripten_get_now();
  web_present(frame.Pixels().data(), frame.Width(), frame.Height());
  if (!scriptedClock) return;
  const double after = emscripten_get_now();
  web_frame_timed(after - frameStart, after - before);
}

const Image& WebBackend::LastFrame() const {
  static const Image none;
  return lastFrame ? *lastFrame : none;
}

double WebBackend::Now() const {
  // Time stands still between two PollEvents calls; after 90 of them this gives 1.5 seconds.
  if (scriptedClock) return static_cast<double>(frames) / kFps;
  return emscripten_get_now() / 1000.0;
}

void WebBackend::OpenURL(const std::string& url) {
  Log::Info("OpenURL " + url);
  if (!MayOpen(url)) {
    Log::Warning("refused to open '" + url + "': not a web or store address");
    return;
  }
  web_open(url.c_str());
}

void WebBackend::OfferFile(const std::string& path, const std::string& type) {
  Log::Info("offering " + path);
  web_offer_file(path.c_str(), type.c_str());
}

void WebBackend::UseBackKey(bool used) { web_use_back(used ? 1 : 0); }

void WebBackend::Inject(InputEvent event) { queued.push_back(std::move(event)); }

void WebBackend::Touch(InputEventKind kind, long browserId, float x, float y) {
  const int slot = fingers.Slot(browserId, kind);
  if (slot >= 0) queued.push_back({kind, x, y, slot, ""});
}

void WebBackend::Mouse(InputEventKind kind, float x, float y) { queued.push_back({kind, x, y, 0, ""}); }

// The history event has no release, so press and release are queued together and reach the game in
// the same PollEvents.
void WebBackend::Back() {
  queued.push_back({InputEventKind::KeyDown, 0, 0, 0, "Escape"});
  queued.push_back({InputEventKind::KeyUp, 0, 0, 0, "Escape"});
}

void WebBackend::Visibility(bool hide) {
  hidden = hide;
  ReportAway();
}

void WebBackend::Frozen(bool freeze) {
  frozen = freeze;
  ReportAway();
}

void WebBackend::Sideways(bool turned) {
  sideways = turned;
  ReportAway();
}

void WebBackend::ReportAway() {
  if ((hidden || frozen || sideways) == away) return;
  away = hidden || frozen || sideways;
  queued.push_back({away ? InputEventKind::FocusLost : InputEventKind::FocusGained, 0, 0, 0, ""});
}

// The page's listeners call these.
extern "C" {
EMSCRIPTEN_KEEPALIVE void grillory_web_touch(int phase, long id, float x, float y) {
  // Indexed by the numbers web_listen passes to touches(): 0 start, 1 move, 2 end, 3 cancel. Both
  // sides must change together.
  static constexpr InputEventKind kinds[] = {InputEventKind::TouchBegan, InputEventKind::TouchMoved,
                                             InputEventKind::TouchEnded, InputEventKind::TouchCanceled};
  if (current && phase >= 0 && phase < 4) current->Touch(kinds[phase], id, x, y);
}

EMSCRIPTEN_KEEPALIVE void grillory_web_mouse(int phase, float x, float y) {
  // Same agreement with mouse() in web_listen: 0 down, 1 move, 2 up.
  static constexpr InputEventKind kinds[] = {InputEventKind::PointerDown, InputEventKind::PointerMove,
                                             InputEventKind::PointerUp};
  if (current && phase >= 0 && phase < 3) current->Mouse(kinds[phase], x, y);
}

EMSCRIPTEN_KEEPALIVE void grillory_web_key(int down) {
  if (current) current->Inject({down ? InputEventKind::KeyDown : InputEventKind::KeyUp, 0, 0, 0, "Escape"});
}

EMSCRIPTEN_KEEPALIVE void grillory_web_back() {
  if (current) current->Back();
}

EMSCRIPTEN_KEEPALIVE void grillory_web_visibility(int hidden) {
  if (current) current->Visibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void grillory_web_frozen(int frozen) {
  if (current) current->Frozen(frozen != 0);
}

EMSCRIPTEN_KEEPALIVE void grillory_web_sideways(int sideways) {
  if (current) current->Sideways(sideways != 0);
}
}
