#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tincture {

// The marketing captures' data asset; it holds nothing yet.
class MarketingData {
public:
    static constexpr std::string_view DIRECTORY = "Data/MarketingData";

    static MarketingData& Instance();
    static MarketingData FromAsset(const nlohmann::json& asset);
};

}  // namespace tincture
