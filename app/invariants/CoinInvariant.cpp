/*
 * Compares each stored total with the previous look's and reports a fresh negative value or a drop
 * that purchases do not cover.
 */
#include "app/invariants/CoinInvariant.h"

#include <spdlog/fmt/fmt.h>

namespace app {

std::optional<std::string> CoinInvariant::Check(const Look& look) {
  const int64_t before = last_;
  // Updated before the checks, so one bad change is reported once.
  last_ = look.stored;
  if (look.stored < 0 && look.stored != before)
    return fmt::format("the stored coin total never goes negative: {} -> {}", before, look.stored);
  // Two purchases at 100 allow 250 -> 50, but not 250 -> 49.
  const int64_t allowed = static_cast<int64_t>(look.purchases) * look.price;
  if (before - look.stored > allowed)
    return fmt::format("the stored coin total drops only by a purchase: {} -> {} with {} purchase(s) of {}", before,
                       look.stored, look.purchases, look.price);
  return std::nullopt;
}

}  // namespace app
