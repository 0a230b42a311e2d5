#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace tincture {

// Boolean parameters that a tool's small animations read: the dropper squeezes its bulb while "animating".
class ToolAnimator : public engine::Component {
public:
    // The id of a parameter name.
    static int StringToHash(std::string_view name);

    void SetBool(int id, bool value);
    bool GetBool(int id) const;

    // The squeezed bulb's part and how far it squeezes (0 rest, 1 fully).
    engine::Ref<engine::Object> Bulb;
    float Squeeze() const { return _squeeze; }

    void Update() override;

private:
    struct Parameter {
        int id;
        bool value;
    };
    std::vector<Parameter> _parameters;
    float _squeeze = 0;
    float _phase = 0;
};

}  // namespace tincture
