#version 440
// One pass of the drop shadow's blur: 17 taps `spread` texels apart along `dirstep`, weighted
// by a Gaussian of `deviation` taps, the source's alpha in `color`. The source lies at
// `mapping` (scale, then offset) of this item's coordinates; beyond it, it is transparent.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float spread;
    vec2 dirstep;
    vec4 color;
    vec4 mapping;
    float deviation;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 pixelStep = dirstep * spread;
    vec2 at = qt_TexCoord0 * mapping.xy + mapping.zw;
    float result = 0.0;
    float total = 0.0;
    for (int i = -8; i <= 8; ++i) {
        float weight = exp(-0.5 * float(i * i) / (deviation * deviation));
        vec2 tap = at + pixelStep * float(i);
        bool inside = all(greaterThanEqual(tap, vec2(0.0))) && all(lessThanEqual(tap, vec2(1.0)));
        result += inside ? weight * texture(source, tap).a : 0.0;
        total += weight;
    }
    fragColor = color * clamp(result / total, 0.0, 1.0) * qt_Opacity;
}
