/*
 * Turns the play-mode settings into a host index and builds the array of hosts which that index
 * picks from.
 */
#include "utils/physics/PlayHosts.h"

#include "AppSettings.h"
#include "utils/physics/Physx.h"
#include "utils/physics/brivane/PhysxBrivane.h"
#include "utils/physics/PhysxGravity.h"
#include "utils/physics/PhysxTrickShot.h"
#include "utils/physics/air_shot/PhysxAirShot.h"

namespace play_hosts {
int activeIndex() {
    using S = AppSettings;
    // The order matters when several settings are on: the first match wins, so gravity shot and
    // Brivane together give 1. With none on, the result is -1, which built() rejects.
    if (S::USE_ZELKOR) return ZELKOR;
    if (S::USE_MATH_GRAVITY) return GRAVITY_SHOT;
    if (S::USE_MATH_TRICK_SHOT) return TRICK_SHOT;
    if (S::USE_MATH_AIR_SHOT) return AIR_SHOT;
    if (S::USE_BRIVANE) return BRIVANE;
    return -1;
}

bool built(int index) { return index >= 0 && index < COUNT; }
}  // namespace play_hosts

std::array<std::shared_ptr<PlayHost>, play_hosts::COUNT> createPlayHosts(Main* app, GameView* gameView) {
    std::array<std::shared_ptr<PlayHost>, play_hosts::COUNT> hosts;
    // In this order: Zelkor, gravity shot, trick shot, air shot, Brivane.
    hosts[play_hosts::ZELKOR] = std::make_shared<Physx>(app, gameView);
    // Each host goes to the slot of its named constant, so renumbering the constants moves the
    // hosts and activeIndex() along with them.
    hosts[play_hosts::GRAVITY_SHOT] = std::make_shared<PhysxGravity>(app, gameView);
    hosts[play_hosts::TRICK_SHOT] = std::make_shared<PhysxTrickShot>(app, gameView);
    hosts[play_hosts::AIR_SHOT] = std::make_shared<PhysxAirShot>(app, gameView);
    hosts[play_hosts::BRIVANE] = std::make_shared<PhysxBrivane>(app, gameView);
    for (auto& host : hosts)
        if (!host) host = std::make_shared<PlayHost>();
    return hosts;
}
