/*
 * Gives the shared marketing asset; the JSON handed to FromAsset is not used.
 */
#include "game/data/marketing_data.h"

#include "game/data/data_asset.h"

namespace tincture {

MarketingData& MarketingData::Instance() {
    return LoadDataAsset<MarketingData>(DIRECTORY);
}

MarketingData MarketingData::FromAsset(const nlohmann::json& /*asset*/) {
    return {};
}

}  // namespace tincture
