/*
 * Turns the data file's lines into segment kinds. ReadDataLines splits the file first, and its
 * errors open the list. ReadSegmentKinds then walks the lines, starts a new SegmentKind and a new
 * KindReader at each "kind" line, and hands the lines after it to that reader until the next one.
 * The reader sends each line by its first word to a method that checks the values and writes them
 * into the kind. A fault adds an error and reading goes on, so one pass reports faults from the
 * whole file.
 */
#include "content/SegmentKindsFile.h"

#include <optional>
#include <set>

#include "content/DataLines.h"
#include "content/ObstacleRegistry.h"
#include "platform/path/PathBuilder.h"

namespace content {
namespace {

const engine::Vec4 kBridgeWood{0.62f, 0.43f, 0.26f, 1.0f};
const engine::Vec4 kFanRoad{0.40f, 0.40f, 0.52f, 1.0f};

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

// Reads one kind's lines into `kind`, reporting each fault against its line.
class KindReader {
 public:
  // Keeps the caller's error list by reference, so that list must outlive the reader.
  KindReader(const std::filesystem::path& file, std::vector<DataError>& errors) : file_(file.string()), errors_(errors) {}

  // Needs at least one word on the line, since words[0] picks the method. line_ and field_ are set
  // first because Error reads both.
  void Read(const DataLine& line, SegmentKind& kind) {
    line_ = &line;
    const std::string& field = line.words[0];
    field_ = field;
    const std::vector<std::string> args(line.words.begin() + 1, line.words.end());
    // Fields guarded by Once hold a single value: a second line is reported and skipped. The
    // others append and may repeat. Once marks a field before its values are checked, so a path
    // with a bad number still counts as given and Finish adds no second error about a missing
    // path.
    if (field == "path") return Once(hasPath_) ? ReadPath(args, kind) : void();
    if (field == "solid") return ReadSolid(args, kind);
    if (field == "coins") return ReadCoins(args, kind);
    if (field == "obstacle") return Once(hasObstacle_) ? ReadObstacle(args, kind) : void();
    if (field == "points") return Once(hasPoints_) ? ReadPoints(args, kind) : void();
    if (field == "bridge") return Once(hasBridge_) ? ReadBridge(args, kind) : void();
    if (field == "widen") return ReadWiden(args, kind);
    if (field == "gap") return Once(hasGap_) ? ReadGap(args, kind) : void();
    Error("not a field of a segment kind (path, solid, coins, obstacle, points, bridge, widen, gap)");
  }

  // What a whole kind must have, reported on its "kind" line.
  void Finish(const DataLine& kindLine, const SegmentKind& kind) {
    line_ = &kindLine;
    field_ = "kind";
    if (!hasPath_) Error(Quoted(kind.name) + " has no path");
    if (hasPoints_ && !hasObstacle_) Error(Quoted(kind.name) + " has placement points but no obstacle");
  }

 private:
  bool Once(bool& seen) {
    if (seen) {
      Error("given twice for one kind");
      return false;
    }
    seen = true;
    return true;
  }

  void Error(std::string message) { errors_.push_back({file_, line_->number, field_, std::move(message)}); }

  // `count` numbers, each reported when it is not one; nothing when any fails.
  std::optional<std::vector<float>> Numbers(const std::vector<std::string>& args, size_t from, size_t count) {
    std::vector<float> out;
    bool ok = true;
    // Goes on past a bad word so each one gets its own error. A short list ends the loop early and
    // gives fewer than `count` values, so callers check the number of words before they index the
    // result.
    for (size_t i = from; i < from + count && i < args.size(); ++i) {
      const std::optional<float> v = ParseNumber(args[i]);
      if (!v) {
        Error(Quoted(args[i]) + " is not a number");
        ok = false;
      } else {
        out.push_back(*v);
      }
    }
    if (!ok) return std::nullopt;
    return out;
  }

  bool Count(const std::vector<std::string>& args, size_t wanted, const char* form) {
    if (args.size() == wanted) return true;
    Error(std::string("expects ") + form);
    return false;
  }

  void ReadPath(const std::vector<std::string>& args, SegmentKind& kind) {
    engine::PathBuilder builder;
    if (args.empty()) return Error("expects at least one piece: straight LENGTH, arc RADIUS DEGREES left|right, ramp LENGTH RISE");
    size_t i = 0;
    while (i < args.size()) {
      const std::string& piece = args[i];
      // The number of words that must follow the piece's name; 0 stands for an unknown name.
      const size_t arity = piece == "straight" ? 1 : piece == "arc" ? 3 : piece == "ramp" ? 2 : 0;
      if (arity == 0) return Error(Quoted(piece) + " is not a piece of path (straight, arc, ramp)");
      // The piece's last word sits at i + arity and must exist. For "arc 20 90 left", i is 0 and
      // arity 3, so index 3 of 4 words passes and the next piece would start at 4.
      if (i + arity >= args.size()) return Error(Quoted(piece) + " is missing its numbers");
      // An arc's third word is its direction, so just the first two are parsed as numbers.
      const size_t numbers = piece == "arc" ? 2 : arity;
      const auto v = Numbers(args, i + 1, numbers);
      if (!v) return;
      if (piece == "straight") {
        if ((*v)[0] <= 0.0f) return Error("a straight's length must be above 0");
        builder.Straight((*v)[0]);
      } else if (piece == "ramp") {
        if ((*v)[0] <= 0.0f) return Error("a ramp's length must be above 0");
        builder.Ramp((*v)[0], (*v)[1]);
      } else {
        const std::string& way = args[i + 3];
        if ((*v)[0] <= 0.0f || (*v)[1] <= 0.0f) return Error("an arc's radius and degrees must be above 0");
        if ((*v)[1] > 360.0f) return Error("an arc turns at most 360 degrees");
        if (way != "left" && way != "right") return Error("an arc bends " + std::string("left or right, not ") + Quoted(way));
        builder.Arc((*v)[0], (*v)[1], way == "left" ? engine::Turn::Left : engine::Turn::Right);
      }
      i += arity + 1;
    }
    // Reached only when every piece was good; an early return leaves the curve as it was, without
    // the pieces before the fault.
    kind.curve = builder.Build();
  }

  void ReadSolid(const std::vector<std::string>& args, SegmentKind& kind) {
    if (args.size() < 2 || args.size() > 5) return Error("expects FROM TO [WIDTH] [road|wood|fan] [noRails]");
    // FROM's result is not tested until TO has been parsed, so a line with both wrong gets both
    // errors.
    const auto from = Numbers(args, 0, 1);
    std::optional<float> to = args[1] == "end" ? std::optional<float>(kToPathEnd) : std::nullopt;
    if (!to) {
      const auto v = Numbers(args, 1, 1);
      if (!v) return;
      to = (*v)[0];
    }
    if (!from) return;
    SolidRange range{(*from)[0], *to};
    // The words after TO may come in any order except the width, which is taken only as the third
    // word: "0 end 5 wood noRails" is read, "0 end wood 5" is refused. Of two surfaces the later
    // wins. What is left out keeps SolidRange's defaults.
    for (size_t i = 2; i < args.size(); ++i) {
      const std::string& w = args[i];
      if (w == "road") range.color = palette::kRoad;
      else if (w == "wood") range.color = kBridgeWood;
      else if (w == "fan") range.color = kFanRoad;
      else if (w == "noRails") range.edgeRails = false;
      else if (const std::optional<float> width = ParseNumber(w); width && i == 2) range.width = *width;
      else return Error(Quoted(w) + " is not a width, a surface (road, wood, fan) or noRails");
    }
    if (range.from < 0.0f || range.to <= range.from) return Error("expects 0 <= FROM < TO");
    if (range.width <= 0.0f) return Error("a width must be above 0");
    kind.solid.push_back(range);
  }

  void ReadCoins(const std::vector<std::string>& args, SegmentKind& kind) {
    if (!Count(args, 5, "FROM TO SIDEFROM SIDETO COUNT")) return;
    // The numbers and the count are both parsed before either can end the method, so faults in
    // both are reported together.
    const auto v = Numbers(args, 0, 4);
    const std::optional<int> count = ParseWholeNumber(args[4]);
    if (!count || *count < 1 || *count > 1000) return Error(Quoted(args[4]) + " is not a count of coins from 1 to 1000");
    if (!v) return;
    if ((*v)[0] < 0.0f || (*v)[1] < (*v)[0]) return Error("expects 0 <= FROM <= TO");
    kind.coins.push_back({(*v)[0], (*v)[1], (*v)[2], (*v)[3], *count});
  }

  void ReadObstacle(const std::vector<std::string>& args, SegmentKind& kind) {
    if (!Count(args, 1, "the name of an obstacle")) return;
    // An unknown name shows as an empty template, which the next line tests for.
    kind.obstacle = ObstacleNamed(args[0]);
    if (!kind.obstacle) Error("no obstacle is named " + Quoted(args[0]) + " (there are " + Join(ObstacleNames()) + ")");
  }

  void ReadPoints(const std::vector<std::string>& args, SegmentKind& kind) {
    if (!Count(args, 2, "A B, fractions of the length")) return;
    const auto v = Numbers(args, 0, 2);
    if (!v) return;
    if ((*v)[0] < 0.0f || (*v)[0] > 1.0f || (*v)[1] < 0.0f || (*v)[1] > 1.0f) return Error("the points are fractions of the length, from 0 to 1");
    kind.pointA = (*v)[0];
    kind.pointB = (*v)[1];
  }

  void ReadBridge(const std::vector<std::string>& args, SegmentKind& kind) {
    if (!Count(args, 1, "WIDTH")) return;
    const auto v = Numbers(args, 0, 1);
    if (!v) return;
    // Zero is refused, so a width read here always differs from the 0 of a kind without a bridge.
    if ((*v)[0] <= 0.0f) return Error("a width must be above 0");
    kind.bridgeWidth = (*v)[0];
  }

  void ReadWiden(const std::vector<std::string>& args, SegmentKind& kind) {
    if (!Count(args, 4, "FROM FROMWIDTH TO TOWIDTH")) return;
    const auto v = Numbers(args, 0, 4);
    if (!v) return;
    // Distances and widths alternate: in "20 8 30 5" the distances are 20 and 30, the widths 8 and
    // 5.
    if ((*v)[0] < 0.0f || (*v)[2] <= (*v)[0]) return Error("expects 0 <= FROM < TO");
    if ((*v)[1] <= 0.0f || (*v)[3] <= 0.0f) return Error("a width must be above 0");
    kind.widthChanges.push_back({(*v)[0], (*v)[1], (*v)[2], (*v)[3]});
  }

  void ReadGap(const std::vector<std::string>& args, SegmentKind& kind) {
    if (!Count(args, 2, "FROM TO")) return;
    const auto v = Numbers(args, 0, 2);
    if (!v) return;
    // FROM equal to TO is refused, so a gap that was read never equals the default pair of zeros.
    if ((*v)[0] < 0.0f || (*v)[1] <= (*v)[0]) return Error("expects 0 <= FROM < TO");
    kind.rivalGap = {(*v)[0], (*v)[1]};
  }

  std::string file_;
  std::vector<DataError>& errors_;
  // Not owned: the line must stay alive while the reader uses it. Null until Read or Finish sets
  // it, and Error dereferences it.
  const DataLine* line_ = nullptr;
  std::string field_;
  bool hasPath_ = false, hasObstacle_ = false, hasPoints_ = false, hasBridge_ = false, hasGap_ = false;
};

}  // namespace

// Faulty kinds stay in the result, so `kinds` and `lines` have one entry per "kind" line and match
// by index.
SegmentKindsRead ReadSegmentKinds(const std::filesystem::path& file) {
  SegmentKindsRead out;
  DataLines lines = ReadDataLines(file);
  out.errors = std::move(lines.errors);
  std::optional<KindReader> reader;
  std::set<std::string> names;
  const DataLine* kindLine = nullptr;
  auto finish = [&] {
    if (reader && kindLine) reader->Finish(*kindLine, out.kinds.back());
  };
  for (const DataLine& line : lines.lines) {
    if (line.words[0] == "kind") {
      // Must run before the reader and the last kind are replaced, since it checks the previous
      // kind through both.
      finish();
      kindLine = &line;
      reader.emplace(file, out.errors);
      out.kinds.push_back({});
      out.lines.push_back(line.number);
      // A malformed "kind" line still opens a kind, so the fields below it do not land in the kind
      // before.
      if (line.words.size() != 2) {
        out.errors.push_back({file.string(), line.number, "kind", "expects one name, without blanks"});
        out.kinds.back().name = line.words.size() > 1 ? line.words[1] : "";
        continue;
      }
      out.kinds.back().name = line.words[1];
      if (!names.insert(line.words[1]).second)
        out.errors.push_back({file.string(), line.number, "kind", Quoted(line.words[1]) + " is already a kind"});
      continue;
    }
    if (!reader) {
      out.errors.push_back({file.string(), line.number, line.words[0], "comes before the first \"kind NAME\" line"});
      continue;
    }
    reader->Read(line, out.kinds.back());
  }
  // No further "kind" line closes the last kind, so it is checked here.
  finish();
  if (out.kinds.empty() && out.errors.empty()) out.errors.push_back({file.string(), 1, "file", "holds no segment kind"});
  return out;
}

}  // namespace content
