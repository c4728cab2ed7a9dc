#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The stored coin total never drops except by a purchase (a fresh set of keys in the chest
// room, which costs its price), and the game never stores a negative total. A total that was
// already stored negative before (a damaged store, which the game reads as 0) is not the game's
// doing; only a change to a negative value is.
class CoinInvariant {
 public:
  // One frame's look.
  struct Look {
    int64_t stored = 0;  // the stored total as it is in the store
    int purchases = 0;   // fresh sets of keys bought since the last look
    int64_t price = 0;   // what one costs
  };

  explicit CoinInvariant(int64_t storedAtStart) : last_(storedAtStart) {}
  // Returns what is broken, or nothing.
  std::optional<std::string> Check(const Look& look);

 private:
  int64_t last_;
};

}  // namespace app
