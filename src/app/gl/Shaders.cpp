/*
 * Holds the GLSL text of two programs: one lights instanced meshes, the other draws interface
 * quads whose kind is chosen by a number in each vertex. The vertex stages place the geometry and
 * hand the rest on through varyings, whose names and types must match in the fragment stage. For
 * the interface, that stage then picks a distance-function shape, the glyph atlas or a picture
 * texture; its codes 32, 33 and 34 must stay equal to the constants in Shaders.h. The attribute
 * locations are fixed in the text, so the vertex arrays have to be set up to the same numbers.
 */
#include "app/gl/Shaders.h"

namespace hl::gl::shaders {

// A matrix attribute takes one location per column, so the model matrix arrives as four columns at
// 2 to 5 and the normal matrix as three at 6 to 8. Normals have their own matrix because a
// stretched model tilts them differently from its points: under a scale of (2, 1, 1) the normal
// (1, 1, 0) has to become (0.5, 1, 0), not (2, 1, 0). The result is left unnormalised, since
// interpolation across the triangle would shorten it again; the fragment stage does that. The
// world position goes along too, as the view direction is worked out per pixel.
const char* const kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormalMatrix0;
layout(location = 7) in vec3 aNormalMatrix1;
layout(location = 8) in vec3 aNormalMatrix2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uCamera;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uSunLight;
layout(location = 0) out vec4 fragColor;
void main() {
    float len = length(vNormal);
    vec3 n = len > 1e-6 ? vNormal / len : vec3(0.0, 1.0, 0.0);
    float diffuse = max(dot(n, uToLight), 0.0);
    // Hemisphere ambient: faces turned away from the sun still read by their tilt.
    vec3 ambient = mix(uGroundLight, uSkyLight, 0.5 + 0.5 * n.y);
    vec3 colour = vColor.rgb * (ambient + uSunLight * diffuse);
    vec3 toEye = normalize(uCamera - vWorld);
    // Powers by repeated squaring: pow() costs the software rasteriser an exp and a log.
    float h = max(dot(n, normalize(uToLight + toEye)), 0.0);
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    float highlight = h * h * diffuse;
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge;
    colour += vec3(0.12) * highlight + 0.10 * rim * uSkyLight;
    fragColor = vec4(colour, vColor.a);
}
)";

// The inputs follow the order of UiVertex: 3, 2, 3, 4 and 4 floats, 16 in all. Size, colour and
// parameters must be equal at a quad's four corners, so that interpolation leaves them constant;
// the fragment stage still adds 0.5 before truncating the codes, in case 33 arrives as 32.999.
// aParams holds shape, fill method, fill amount and fill origin. The fill cuts sprites only, not
// glyphs or pictures: a horizontal one at 0.25 from origin 0 keeps uv.x below 0.25, with a soft
// edge a pixel wide. Pictures are divided by their alpha, so every branch puts out straight, not
// premultiplied, colour.
const char* const kUiVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec3 aSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aParams;
uniform mat4 uMatrix;
out vec2 vUv;
out vec3 vSize;
out vec4 vColor;
out vec4 vParams;
void main() {
    vUv = aUv;
    vSize = aSize;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Shapes live in the unit square of the sprite (uv 0..1, y up) and stretch with it, like an
// image would; only the rounded rectangle works in rectangle units so its corners stay round.
const char* const kUiFragment = R"(
precision highp float;
in vec2 vUv;
in vec3 vSize; // rectangle width, height, corner radius (0: a quarter of the shorter side)
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uAtlas;
uniform sampler2D uPicture; // premultiplied: its edges were resolved over transparent black
layout(location = 0) out vec4 fragColor;

const float PI = 3.14159265;

float coverage(float d) {
    float w = max(fwidth(d), 1e-5);
    return clamp(0.5 - d / w, 0.0, 1.0);
}
float sdBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float sdSegment(vec2 p, vec2 a, vec2 b, float radius) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - radius;
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float sdStar5(vec2 p, float r, float inner) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-0.809016994, -0.587785252);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

// Colour and coverage of a sprite at uv; tint multiplies.
vec4 sprite(int shape, vec2 uv) {
    vec2 c = uv * 2.0 - 1.0;
    if (shape == 0) return vec4(1.0);
    if (shape == 1) {
        vec2 size = abs(vSize.xy);
        float shorter = min(size.x, size.y);
        float radius = vSize.z > 0.0 ? min(vSize.z, 0.5 * shorter) : 0.25 * shorter;
        float d = sdBox((uv - 0.5) * size, 0.5 * size, radius);
        return vec4(1.0, 1.0, 1.0, coverage(d));
    }
    if (shape == 2) return vec4(1.0, 1.0, 1.0, coverage(length(c) - 1.0));
    if (shape == 3) {
        // Coin: gold disc, darker rim, embossed inner ring, sheen towards the top left.
        float r = length(c);
        vec3 gold = vec3(1.0, 0.80, 0.22);
        vec3 colour = mix(gold, vec3(1.0, 0.93, 0.55), clamp(0.6 * (c.y - c.x), 0.0, 1.0) * 0.6);
        colour = mix(colour, vec3(0.86, 0.55, 0.08), coverage(0.80 - r));
        colour = mix(colour, vec3(0.78, 0.48, 0.05), coverage(abs(r - 0.58) - 0.045));
        colour = mix(colour, vec3(0.55, 0.33, 0.03), coverage(r - 1.0) * coverage(0.93 - r));
        return vec4(colour, coverage(r - 1.0));
    }
    if (shape == 4) {
        // Padlock: shackle arc, body, keyhole.
        vec2 q = uv - vec2(0.5, 0.58);
        float arc = q.y > 0.0 ? abs(length(q) - 0.23) : abs(abs(q.x) - 0.23);
        float shackle = max(arc - 0.065, -(uv.y - 0.4));
        float body = sdBox(uv - vec2(0.5, 0.3), vec2(0.38, 0.27), 0.08);
        float hole = min(length(uv - vec2(0.5, 0.34)) - 0.065, sdBox(uv - vec2(0.5, 0.22), vec2(0.03, 0.08), 0.01));
        vec3 colour = mix(vec3(0.72), vec3(1.0), coverage(body));
        colour *= mix(0.82, 1.0, clamp(uv.y * 2.0, 0.0, 1.0));
        colour = mix(colour, vec3(0.18), coverage(hole));
        float d = min(body, shackle);
        colour = mix(colour, vec3(0.22), coverage(-d - 0.035));
        return vec4(colour, coverage(d));
    }
    if (shape == 5) {
        // Arrow pointing up.
        float head = sdTriangle(uv, vec2(0.04, 0.50), vec2(0.5, 0.97), vec2(0.96, 0.50));
        float shaft = sdBox(uv - vec2(0.5, 0.28), vec2(0.19, 0.25), 0.02);
        return vec4(1.0, 1.0, 1.0, coverage(min(head, shaft)));
    }
    if (shape == 6) {
        // Hand pointing up with the index finger, outlined so it reads on any background.
        float d = sdBox(uv - vec2(0.56, 0.30), vec2(0.22, 0.19), 0.09);
        d = min(d, sdSegment(uv, vec2(0.43, 0.42), vec2(0.43, 0.88), 0.085));
        d = min(d, sdSegment(uv, vec2(0.59, 0.44), vec2(0.59, 0.54), 0.072));
        d = min(d, sdSegment(uv, vec2(0.72, 0.42), vec2(0.72, 0.51), 0.065));
        d = min(d, sdSegment(uv, vec2(0.36, 0.27), vec2(0.19, 0.45), 0.07));
        float cuff = sdBox(uv - vec2(0.57, 0.07), vec2(0.21, 0.07), 0.03);
        vec3 colour = mix(vec3(1.0), vec3(0.55), coverage(cuff));
        d = min(d, cuff);
        colour = mix(colour, vec3(0.15), coverage(-d - 0.035));
        return vec4(colour, coverage(d));
    }
    if (shape == 7) {
        float d = sdStar5(c - vec2(0.0, -0.09), 1.0, 0.48);
        return vec4(1.0, 1.0, 1.0, coverage(d));
    }
    if (shape == 8) {
        // Gear: a ring of eight rounded teeth around a disc with a hole.
        float r = length(c);
        float a = atan(c.y, c.x);
        float tooth = smoothstep(-0.25, 0.25, cos(8.0 * a));
        float d = (r - mix(0.72, 0.98, tooth)) * 0.5;
        d = max(d, (0.30 - r) * 0.5);
        return vec4(1.0, 1.0, 1.0, coverage(d));
    }
    return vec4(1.0);
}

float fill(int method, float amount, int origin, vec2 uv) {
    if (method == 0 || amount >= 1.0) return 1.0;
    if (amount <= 0.0) return 0.0;
    float t;
    if (method == 1) t = origin == 1 ? 1.0 - uv.x : uv.x;
    else if (method == 2) t = origin == 1 ? 1.0 - uv.y : uv.y;
    else {
        // Clockwise from the origin side: 0 bottom, 1 right, 2 top, 3 left.
        vec2 p = uv - 0.5;
        vec2 start = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
        float a = atan(start.y * p.x - start.x * p.y, dot(start, p));
        t = fract(a / (2.0 * PI) + 1.0);
        return step(t, amount);
    }
    return clamp((amount - t) / max(fwidth(t), 1e-5) + 0.5, 0.0, 1.0);
}

void main() {
    int shape = int(vParams.x + 0.5);
    vec4 colour;
    if (shape == 32) {
        colour = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
    } else if (shape == 33) {
        vec4 t = texture(uPicture, vUv);
        colour = vec4(t.rgb / max(t.a, 1e-4), t.a) * vColor;
    } else if (shape == 34) {
        colour = vec4(vColor.rgb, vColor.a * texture(uPicture, vUv).a);
    } else {
        vec4 s = sprite(shape, vUv);
        colour = vColor * s;
        colour.a *= fill(int(vParams.y + 0.5), vParams.z, int(vParams.w + 0.5), vUv);
    }
    if (colour.a <= 0.0) discard;
    fragColor = colour;
}
)";

} // namespace hl::gl::shaders
