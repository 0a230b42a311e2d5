// The Gaussian of the blurs: nine taps, the centre's weight first, then each pair's outward.
const float kBlurWeights[5] = float[](1.0, 0.882, 0.607, 0.325, 0.135);
const float kBlurTotal = 4.898;
