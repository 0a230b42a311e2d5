#pragma once

namespace kivra {

struct RandomUtils {
    // An eight-digit number, 10000000 to 99999999, drawn uniformly.
    static int GetRandomNumber();
};

}  // namespace kivra
