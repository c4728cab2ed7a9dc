#pragma once
// Reading a --ui-dump file back, and the layout faults a player would see in it: an element
// that lies off the screen, and two elements that cover each other without being meant to.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

struct DumpedElement {
  int id = 0;
  int parent = -1;  // -1: a canvas
  std::string name;
  double x = 0, y = 0, w = 0, h = 0;  // screen pixels from the top left
  bool interactable = false;
  bool overlay = false;
};

struct UiDump {
  std::vector<DumpedElement> elements;
  std::vector<std::string> unreadable;  // lines that are not one element of the dump's form
};

inline UiDump ReadUiDump(const std::string& text) {
  static const std::regex line(
      R"re(^\{"id":(\d+),"parent":(null|\d+),"name":"((?:[^"\\]|\\.)*)","rect":\[([^,\]]+),([^,\]]+),([^,\]]+),([^,\]]+)\],"interactable":(true|false),"overlay":(true|false)\}$)re");
  UiDump dump;
  std::istringstream in(text);
  std::smatch m;
  for (std::string l; std::getline(in, l);) {
    DumpedElement e;
    try {
      if (!std::regex_match(l, m, line)) throw std::invalid_argument("form");
      e.id = std::stoi(m[1]);
      e.parent = m[2] == "null" ? -1 : std::stoi(m[2]);
      e.name = m[3];
      e.x = std::stod(m[4]);
      e.y = std::stod(m[5]);
      e.w = std::stod(m[6]);
      e.h = std::stod(m[7]);
      e.interactable = m[8] == "true";
      e.overlay = m[9] == "true";
    } catch (const std::exception&) {
      dump.unreadable.push_back(l);
      continue;
    }
    dump.elements.push_back(e);
  }
  return dump;
}

inline UiDump ReadUiDumpFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return ReadUiDump(text.str());
}

class LayoutCheck {
 public:
  // Half a pixel: edges that touch, or meet after rounding, are not an overlap.
  static constexpr double kSlack = 0.5;

  explicit LayoutCheck(const UiDump& dump) : e_(dump.elements) {}

  // Every fault, one line each, naming the elements by their path from the canvas.
  std::vector<std::string> Faults(double screenWidth, double screenHeight) const {
    std::vector<std::string> faults;
    for (const DumpedElement& a : e_) {
      if (!(a.w >= 0 && a.h >= 0 && a.x >= -kSlack && a.y >= -kSlack && a.x + a.w <= screenWidth + kSlack &&
            a.y + a.h <= screenHeight + kSlack))
        faults.push_back(Path(a) + " " + RectText(a) + " lies off the screen");
    }
    // Only the outermost pair: a panel that covers a card covers its buttons too, and saying so
    // for each button would bury the fault.
    for (size_t i = 0; i < e_.size(); ++i)
      for (size_t j = i + 1; j < e_.size(); ++j) {
        const DumpedElement& a = e_[i];
        const DumpedElement& b = e_[j];
        if (!Clash(&a, &b) || Clash(Find(a.parent), &b) || Clash(&a, Find(b.parent))) continue;
        faults.push_back(Path(a) + " " + RectText(a) + " overlaps " + Path(b) + " " + RectText(b));
      }
    return faults;
  }

 private:
  const DumpedElement* Find(int id) const {
    for (const DumpedElement& e : e_)
      if (e.id == id) return &e;
    return nullptr;
  }
  // The element and its ancestors, the element first.
  std::vector<const DumpedElement*> Chain(const DumpedElement& e) const {
    std::vector<const DumpedElement*> chain{&e};
    while (chain.size() <= e_.size()) {
      const DumpedElement* p = Find(chain.back()->parent);
      if (!p) break;
      chain.push_back(p);
    }
    return chain;
  }
  std::string Path(const DumpedElement& e) const {
    std::string path;
    const std::vector<const DumpedElement*> chain = Chain(e);
    // The canvas is the screen: it is left out of the path.
    for (size_t k = chain.size() - 1; k-- > 0;) path += (path.empty() ? "\"" : "/") + chain[k]->name;
    return path.empty() ? "\"" + e.name + "\"" : path + "\"";
  }
  static std::string RectText(const DumpedElement& e) {
    std::ostringstream s;
    s << "[" << std::lround(e.x) << "," << std::lround(e.y) << "," << std::lround(e.w) << "," << std::lround(e.h) << "]";
    return s.str();
  }
  static bool Cover(const DumpedElement& a, const DumpedElement& b) {
    const double across = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double down = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return across > kSlack && down > kSlack;
  }
  bool Clash(const DumpedElement* a, const DumpedElement* b) const {
    return a && b && a->parent >= 0 && b->parent >= 0 && Cover(*a, *b) && !MeantToOverlap(*a, *b);
  }
  // One holds the other, or one of them lies in an overlay below the elements they share.
  bool MeantToOverlap(const DumpedElement& a, const DumpedElement& b) const {
    const std::vector<const DumpedElement*> ca = Chain(a), cb = Chain(b);
    auto holds = [](const std::vector<const DumpedElement*>& chain, const DumpedElement* e) {
      return std::find(chain.begin(), chain.end(), e) != chain.end();
    };
    if (holds(ca, &b) || holds(cb, &a)) return true;
    auto overlaidBelowShared = [&holds](const std::vector<const DumpedElement*>& mine,
                                        const std::vector<const DumpedElement*>& other) {
      for (const DumpedElement* e : mine) {
        if (holds(other, e)) return false;  // reached an element they share
        if (e->overlay) return true;
      }
      return false;
    };
    return overlaidBelowShared(ca, cb) || overlaidBelowShared(cb, ca);
  }

  std::vector<DumpedElement> e_;
};

}  // namespace apptest
