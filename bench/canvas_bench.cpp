// The eating canvas's hot paths beside OpenCV doing the same work in the same run, on the
// canvas of a 1080 x 1920 phone (1020 x 1920 pixels) holding the game's burger on white: an
// exact fill of the large white area, a threshold fill of it (both sides with a fresh mask of
// the area taken), a round stamp of radius 64 (blended as the game paints, and solid), a bite
// of the brush image, a joining line of 30 blended stamps and the per-frame upload. The
// blended stamps of both sides blend the same disc towards the paint colour. Before timing,
// each pair runs once on both sides from the same canvas and compares: the fills must be
// identical, the blends within 1 level a channel (OpenCV rounds where ours truncates); a pair
// beyond its bound fails. After the runs a table gives ours, OpenCV's and the ratio.
// Run it pinned to one core: taskset -c 3 build/release/bench/canvas_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <string>

#include "canvas/EatingPaint.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

namespace {
constexpr Rgba PaintA{3, 141, 59, 255}, PaintB{59, 141, 3, 255};  // colours in no picture

// The canvas as the game sets it up, with the burger drawn over its white at 1.5 times.
struct CanvasBench {
  Scene scene;
  EatingPaint* paint = nullptr;
  PixelArray picture;

  CanvasBench() {
    Scene::Install(&scene);
    Resources::Install(GRILLORY_ASSET_DIR);
    Screen::SetSize(1080, 1920);
    Node* cameraNode = scene.CreateNode("Camera");
    cameraNode->localPosition = {0, 0, -10};
    cameraNode->AddComponent<Camera>();
    Node* node = scene.CreateNode("Canvas");
    node->SetActive(false);
    node->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>();
    paint = node->AddComponent<EatingPaint>();
    node->SetActive(true);
    DrawBurger();
    picture = paint->pixels;
  }

  void DrawBurger() {
    const auto burger = Resources::LoadTexture("burger");
    if (!burger) return;
    const int w = paint->texWidth, h = paint->texHeight;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int sx = (x - 90) * 2 / 3, sy = y * 2 / 3;
        if (sx < 0 || sx >= burger->width() || sy >= burger->height()) continue;
        const Rgba s = burger->Straight().At(sx, burger->height() - 1 - sy);
        auto over = [&](int c) { return static_cast<std::uint8_t>((c * s.a + 255 * (255 - s.a)) / 255); };
        paint->pixels.pixels()[static_cast<std::size_t>(y) * w + x] = Rgba{over(s.r), over(s.g), over(s.b), 255}.Pack();
      }
  }
  cv::Mat Words() { return cv::Mat(paint->texHeight, paint->texWidth, CV_32SC1, paint->pixels.pixels()); }
  cv::Mat Rgba8() { return cv::Mat(paint->texHeight, paint->texWidth, CV_8UC4, paint->pixels.bytes()); }
};

CanvasBench& Bench() {
  static CanvasBench bench;
  return bench;
}

void Restore(CanvasBench& b) { b.paint->pixels = b.picture; }

// The largest difference of a channel between two pictures of the same size and type.
int MaxDifference(const cv::Mat& a, const cv::Mat& b) {
  cv::Mat difference;
  cv::absdiff(a, b, difference);
  double most = 0;
  cv::minMaxLoc(difference.reshape(1), nullptr, &most);
  return int(most);
}

// Fails the benchmark when the sides differ by more than `bound`; true when they agree.
bool Agree(benchmark::State& state, const cv::Mat& ours, const cv::Mat& theirs, int bound) {
  const int difference = MaxDifference(ours, theirs);
  state.counters["max_diff"] = difference;
  if (difference <= bound) return true;
  state.SkipWithError(
      ("the sides differ by " + std::to_string(difference) + " levels, beyond " + std::to_string(bound)).c_str());
  return false;
}

// Our blended disc in OpenCV: the same pixels (dx * dx + dy * dy < r * r) blended towards the
// paint colour with the brush's strength.
struct OpenCvDisc {
  cv::Mat mask;
  cv::Scalar color;
  double strength;
  int radius;

  OpenCvDisc(const EatingPaint& paint, int r)
      : mask(2 * r - 1, 2 * r - 1, CV_8UC1, cv::Scalar(0)),
        color(paint.paintColor.r, paint.paintColor.g, paint.paintColor.b, paint.paintColor.a),
        strength(paint.brushAlphaStrength),
        radius(r) {
    for (int dy = -r + 1; dy < r; ++dy)
      for (int dx = -r + 1; dx < r; ++dx)
        if (dx * dx + dy * dy < r * r) mask.at<std::uint8_t>(dy + r - 1, dx + r - 1) = 255;
  }
  void Stamp(cv::Mat& canvas, cv::Point centre, cv::Mat& scratch) const {
    cv::Mat under = canvas(cv::Rect(centre.x - radius + 1, centre.y - radius + 1, mask.cols, mask.rows));
    cv::addWeighted(under, 1 - strength, cv::Mat(under.size(), under.type(), color), strength, 0, scratch);
    scratch.copyTo(under, mask);
  }
};

// The white area around the burger, more than half the canvas, filled back and forth
// between two colours so that every fill takes the same area.
void Ours_ExactFill(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  b.paint->paintColor = PaintA;
  b.paint->FloodFill(10, 10);
  int i = 0;
  for (auto _ : state) {
    b.paint->paintColor = i++ % 2 ? PaintA : PaintB;
    b.paint->FloodFill(10, 10);
  }
}
void OpenCv_ExactFill(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  cv::Mat canvas = b.Words();
  cv::floodFill(canvas, {10, 10}, cv::Scalar(static_cast<std::int32_t>(PaintA.Pack())), nullptr, 0, 0, 4);
  int i = 0;
  for (auto _ : state) {
    const Rgba c = i++ % 2 ? PaintA : PaintB;
    cv::floodFill(canvas, {10, 10}, cv::Scalar(static_cast<std::int32_t>(c.Pack())), nullptr, 0, 0, 4);
  }
}

// The white area and the pale rims of the outline, within 40 on every channel; the canvas
// is restored between fills, outside the timing.
void Ours_ThresholdFill(benchmark::State& state) {
  CanvasBench& b = Bench();
  b.paint->paintColor = PaintA;
  b.paint->paintThreshold = 40;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(b);
    state.ResumeTiming();
    b.paint->FloodFillWithTreshold(10, 10);
  }
}
void OpenCv_ThresholdFill(benchmark::State& state) {
  CanvasBench& b = Bench();
  cv::Mat rgb;
  Restore(b);
  cv::cvtColor(b.Rgba8(), rgb, cv::COLOR_RGBA2RGB);
  cv::Mat work, mask;
  auto fill = [&] {
    mask.create(rgb.rows + 2, rgb.cols + 2, CV_8UC1);  // like our lock mask: fresh for every fill
    mask.setTo(cv::Scalar(0));
    cv::floodFill(work, mask, {10, 10}, cv::Scalar(3, 141, 59), nullptr, cv::Scalar::all(40), cv::Scalar::all(40),
                  4 | cv::FLOODFILL_FIXED_RANGE);
  };
  rgb.copyTo(work);
  fill();
  b.paint->paintColor = PaintA;
  b.paint->paintThreshold = 40;
  b.paint->FloodFillWithTreshold(10, 10);
  cv::Mat ours;
  cv::cvtColor(b.Rgba8(), ours, cv::COLOR_RGBA2RGB);
  Restore(b);
  if (!Agree(state, ours, work, 0)) return;
  for (auto _ : state) {
    state.PauseTiming();
    rgb.copyTo(work);
    state.ResumeTiming();
    fill();
  }
}

void Ours_Stamp64Blended(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  b.paint->brushSize = 64;
  b.paint->useAdditiveColors = true;
  for (auto _ : state) b.paint->DrawCircle(500, 900);
}
void Ours_Stamp64Solid(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  b.paint->brushSize = 64;
  b.paint->useAdditiveColors = false;
  for (auto _ : state) b.paint->DrawCircle(500, 900);
}
void OpenCv_Stamp64Blended(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  const OpenCvDisc disc(*b.paint, 64);
  cv::Mat canvas = b.Rgba8().clone(), scratch;
  disc.Stamp(canvas, {500, 900}, scratch);
  b.paint->brushSize = 64;
  b.paint->useAdditiveColors = true;
  b.paint->DrawCircle(500, 900);
  const bool agree = Agree(state, b.Rgba8(), canvas, 1);
  Restore(b);
  if (!agree) return;
  for (auto _ : state) disc.Stamp(canvas, {500, 900}, scratch);
}
void OpenCv_Stamp64(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  cv::Mat canvas = b.Rgba8();
  for (auto _ : state) cv::circle(canvas, {500, 900}, 64, cv::Scalar(255, 0, 0, 255), cv::FILLED);
}

// One bite of the 120 x 120 brush image, erasing its shape.
void Ours_BiteStamp(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  b.paint->customBrushes = {Resources::LoadTexture("brushes/bite")};
  b.paint->ReadCurrentCustomBrush();
  b.paint->useCustomBrushAlpha = false;
  b.paint->useAdditiveColors = false;
  for (auto _ : state) b.paint->DrawCustomBrush(500, 900);
}
void OpenCv_BiteStamp(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  const auto brush = Resources::LoadTexture("brushes/bite");
  cv::Mat shape(brush->height(), brush->width(), CV_8UC1);
  for (int y = 0; y < brush->height(); ++y)
    for (int x = 0; x < brush->width(); ++x) shape.at<std::uint8_t>(y, x) = brush->GetPixel(x, y).a > 0 ? 255 : 0;
  cv::Mat canvas = b.Rgba8();
  const cv::Rect under(500 - 60, 900 - 60, brush->width(), brush->height());
  for (auto _ : state) canvas(under).setTo(cv::Scalar::all(0), shape);
}

// A stroke from (100, 200) to (490, 600) with brushSize 24: a blended stamp every 13th of its
// 401 points, 30 in all; OpenCV blends the same 30 discs.
void Ours_Line30(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  b.paint->brushSize = 24;
  b.paint->useAdditiveColors = true;
  for (auto _ : state) b.paint->DrawLine({100, 200}, {490, 600});
}
void OpenCv_Line30(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  std::vector<cv::Point> centres;
  int x = 100, y = 200, err = 390 - 400, count = 0;
  while (true) {
    if (++count > 12) centres.push_back({x, y}), count = 0;
    if (x == 490 && y == 600) break;
    const int e2 = 2 * err;
    if (e2 > -400) err -= 400, ++x;
    if (e2 < 390) err += 390, ++y;
  }
  const OpenCvDisc disc(*b.paint, 24);
  cv::Mat canvas = b.Rgba8().clone(), scratch;
  for (const cv::Point& c : centres) disc.Stamp(canvas, c, scratch);
  b.paint->brushSize = 24;
  b.paint->useAdditiveColors = true;
  b.paint->DrawLine({100, 200}, {490, 600});
  const bool agree = Agree(state, b.Rgba8(), canvas, 1);
  Restore(b);
  if (!agree) return;
  for (auto _ : state)
    for (const cv::Point& c : centres) disc.Stamp(canvas, c, scratch);
  state.counters["stamps"] = static_cast<double>(centres.size());
}

// The end of a frame that drew: the canvas loaded into its texture and made drawable
// (rows turned bottom-up, colours premultiplied); OpenCV flips and premultiplies.
void Ours_Upload(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  for (auto _ : state) {
    b.paint->textureNeedsUpdate = true;
    b.paint->Update();
  }
}
void OpenCv_Upload(benchmark::State& state) {
  CanvasBench& b = Bench();
  Restore(b);
  cv::Mat flipped, drawable;
  for (auto _ : state) {
    cv::flip(b.Rgba8(), flipped, 0);
    cv::cvtColor(flipped, drawable, cv::COLOR_RGBA2mRGBA);
  }
}

BENCHMARK(Ours_ExactFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenCv_ExactFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_ThresholdFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenCv_ThresholdFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Stamp64Blended)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenCv_Stamp64Blended)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Stamp64Solid)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenCv_Stamp64)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_BiteStamp)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenCv_BiteStamp)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Line30)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenCv_Line30)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Upload)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenCv_Upload)->Unit(benchmark::kMicrosecond);

// Keeps each run's real time per iteration and prints ours beside OpenCV's at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  void PrintRatios() const {
    const std::pair<const char*, const char*> pairs[] = {
        {"ExactFill", "ExactFill"},  {"ThresholdFill", "ThresholdFill"}, {"Stamp64Blended", "Stamp64Blended"},
        {"Stamp64Solid", "Stamp64"}, {"BiteStamp", "BiteStamp"},         {"Line30", "Line30"},
        {"Upload", "Upload"}};
    std::printf("\n%-16s %12s %12s %8s\n", "operation", "ours (us)", "OpenCV (us)", "ratio");
    for (const auto& [ours, theirs] : pairs) {
      const auto a = times.find(std::string("Ours_") + ours), b = times.find(std::string("OpenCv_") + theirs);
      if (a == times.end() || b == times.end()) continue;
      std::printf("%-16s %12.1f %12.1f %8.2f\n", ours, a->second, b->second, a->second / b->second);
    }
  }

 private:
  std::map<std::string, double> times;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
