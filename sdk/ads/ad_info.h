#pragma once

#include <string>

namespace kivra {

// What the ad-mediation service tells of one ad: its unit, format and network, and what one impression earned.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;
};

}  // namespace kivra
