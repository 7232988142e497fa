#version 440
// A locked badge's colours: each pixel towards the mean of its red, green and blue by
// `desaturation`.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float desaturation;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 colour = texture(source, qt_TexCoord0);
    float grey = (colour.r + colour.g + colour.b) / 3.0;
    fragColor = mix(colour, vec4(vec3(grey), colour.a), desaturation) * qt_Opacity;
}
