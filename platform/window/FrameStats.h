#pragma once
#include <string>
#include <vector>

namespace engine {

// Wall-clock length of each frame of a run, for `--stats`: frames per second over the run and
// the median and 99th percentile frame time.
class FrameStats {
 public:
  void Add(double seconds) { frames_.push_back(seconds); }
  size_t Count() const { return frames_.size(); }
  double TotalSeconds() const;
  double FramesPerSecond() const;
  // The p-th percentile (0..100) of the frame times in seconds, nearest rank; 0 when empty.
  double Percentile(double p) const;
  double Median() const { return Percentile(50.0); }
  // "600 frames in 5.02 s: 119.5 fps, frame time median 8.1 ms, 99th percentile 11.7 ms"
  std::string Summary() const;

 private:
  std::vector<double> frames_;
};

}  // namespace engine
