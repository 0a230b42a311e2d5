// A dull surface lying on the table's plane, in the table's soft shadow: the table itself and flat things on it.
#include "matte_common.glsl"

#vertex
void main() { MatteVertex(); }

#fragment
void main() { fragColor = MatteColor(vec4(1.0)); }
