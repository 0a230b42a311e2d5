#include "sdk/ui/gdpr_ui.h"

namespace kivra {

void GDPRUI::Awake() {
    AutoSingletonComponent::Awake();
    GetObject().DontDestroyOnLoad();
}

}  // namespace kivra
