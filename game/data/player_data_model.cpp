/*
 * Turns the player record into JSON text and back through one table of names and members. Reading
 * fills a fresh default record, so a text that does not parse throws before the caller's record
 * changes.
 */
#include "game/data/player_data_model.h"

namespace tincture {
namespace {

using M = PlayerDataModel;

// A row's name is its key in the stored text; a member without a row is not saved.
constexpr M::Field kFields[] = {
    {"CurrentLevel", &M::CurrentLevel},
    {"ModelIndex", &M::ModelIndex},
    {"ModelRejectionCount", &M::ModelRejectionCount},
    {"PerformanceMode", &M::PerformanceMode},
    {"CompletedGalleryLevels", &M::CompletedGalleryLevels},
    {"CompletedSkins", &M::CompletedSkins},
    {"LevelsTries", &M::LevelsTries},
    {"VibrationDisabled", &M::VibrationDisabled},
    {"AudioDisabled", &M::AudioDisabled},
    {"CurrentVersion", &M::CurrentVersion},
    {"AccuracyProgress", &M::AccuracyProgress},
};

}  // namespace

std::span<const PlayerDataModel::Field> PlayerDataModel::Fields() {
    return kFields;
}

PlayerDataModel PlayerDataModel::FromJson(std::string_view text) {
    PlayerDataModel model;
    ReadRecord(ParseRecordText(text), model, Fields());
    return model;
}

std::string PlayerDataModel::ToJson() const {
    return WriteRecord(*this, Fields()).dump();
}

}  // namespace tincture
