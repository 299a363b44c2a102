#include "utils/physics/PlayHosts.h"

#include "AppSettings.h"

namespace play_hosts {
int activeIndex() {
    using S = AppSettings;
    if (S::USE_ZELKOR) return ZELKOR;
    if (S::USE_MATH_GRAVITY) return GRAVITY_SHOT;
    if (S::USE_MATH_TRICK_SHOT) return TRICK_SHOT;
    if (S::USE_MATH_AIR_SHOT) return AIR_SHOT;
    if (S::USE_BRIVANE) return BRIVANE;
    return -1;
}
}  // namespace play_hosts

std::array<std::shared_ptr<PlayHost>, play_hosts::COUNT> createPlayHosts(Main* /*app*/, GameView* /*gameView*/) {
    std::array<std::shared_ptr<PlayHost>, play_hosts::COUNT> hosts;
    // In this order: Zelkor, gravity shot, trick shot, air shot, Brivane.
    for (auto& host : hosts)
        if (!host) host = std::make_shared<PlayHost>();
    return hosts;
}
