#version 440
// The greeting's fill: the text's alpha in a linear gradient from `from` to `to` (premultiplied),
// `direction` turning the item's coordinates into the gradient's position.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 from;
    vec4 to;
    vec2 direction;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    float at = clamp(dot(qt_TexCoord0, direction), 0.0, 1.0);
    fragColor = mix(from, to, at) * texture(source, qt_TexCoord0).a * qt_Opacity;
}
