#include "sdk/ui/rate_us_panel_middle.h"

namespace kivra {

void RateUsPanelMiddle::Open(std::function<void()> /*completion*/) {
    GetObject().SetActive(true);
}

void RateUsPanelMiddle::Close(std::function<void()> completion) {
    GetObject().SetActive(false);
    if (completion) completion();
}

void RateUsPanelMiddle::OnYes(std::function<void()> completion) {
    Close(std::move(completion));
}

}  // namespace kivra
