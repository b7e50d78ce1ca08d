#pragma once

#include <cmath>

// Plain float vectors, zero by default, copied by value.

struct TVec2 {
    float x = 0, y = 0;

    TVec2() = default;
    TVec2(float x_, float y_) : x(x_), y(y_) {}
    explicit TVec2(const float* xy) : x(xy[0]), y(xy[1]) {}

    TVec2& operator+=(const TVec2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    TVec2& operator-=(const TVec2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    TVec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    TVec2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    TVec2 operator-() const { return TVec2(-x, -y); }
    TVec2 operator+(const TVec2& o) const { return TVec2(x + o.x, y + o.y); }
    TVec2 operator-(const TVec2& o) const { return TVec2(x - o.x, y - o.y); }
    TVec2 operator*(float s) const { return TVec2(x * s, y * s); }

    float LengthSquared() const;
    float Length() const { return std::sqrt(LengthSquared()); }
    // A vector of length 0 has no direction and is left as it is.
    void Normalize()
    {
        float length = Length();
        if (length != 0)
            *this /= length;
    }
};

inline float Dot(const TVec2& a, const TVec2& b) { return a.y * b.y + a.x * b.x; }
inline float TVec2::LengthSquared() const { return Dot(*this, *this); }

struct TVec3 {
    float x = 0, y = 0, z = 0;

    TVec3() = default;
    TVec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    TVec3(const TVec2& xy, float z_) : x(xy.x), y(xy.y), z(z_) {}

    TVec3& operator+=(const TVec3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    TVec3 operator+(const TVec3& o) const { return TVec3(x + o.x, y + o.y, z + o.z); }
};

// Also a colour: r, g, b, a in x, y, z, w, each in 0..1.
struct TVec4 {
    float x = 0, y = 0, z = 0, w = 0;

    TVec4() = default;
    TVec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};
