#pragma once

#include "engine/core/lifetime.h"
#include "sdk/core/auto_singleton_component.h"

namespace kivra {

class RateUsPanelMiddle;

// The rate-us rule and prompt: the store's in-app review or the SDK's own panel.
class KivraReview final : public AutoSingletonComponent<KivraReview> {
public:
    void Awake() override;

    // Whether a prompt is due at this interstitial request.
    bool ShouldShowThisLevel();
    void Show();
    void OnYesButtonClicked();
    void OnNoButtonClicked();

    // The rate-us panel; set on the prepared object that carries this component.
    engine::Ref<RateUsPanelMiddle> RateUsPanel;
};

}  // namespace kivra
