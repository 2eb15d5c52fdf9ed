#pragma once
// An axis-aligned rectangle with the runtime's API (an empty rectangle has no positive area).
#include "platform/geom/Point.hpp"

namespace platform {

class Rectangle {
public:
    Rectangle() = default;
    Rectangle(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double right() const { return x + width; }
    double top() const { return y; }
    double bottom() const { return y + height; }
    // Moving one edge keeps the opposite edge where it is.
    void setLeft(double v) { width -= v - x; x = v; }
    void setRight(double v) { width = v - x; }
    void setTop(double v) { height -= v - y; y = v; }
    void setBottom(double v) { height = v - y; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {right(), bottom()}; }
    Point size() const { return {width, height}; }
    void setTopLeft(const Point& p) { setLeft(p.x); setTop(p.y); }
    void setBottomRight(const Point& p) { setRight(p.x); setBottom(p.y); }
    void setSize(const Point& p) { width = p.x; height = p.y; }

    bool isEmpty() const { return !(width > 0 && height > 0); }
    void setEmpty() { x = y = width = height = 0; }
    // Left and top edges inside, right and bottom outside.
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < right() && py < bottom();
    }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const;
    bool intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }
    // The common area, or (0, 0, 0, 0) when there is none.
    Rectangle intersection(const Rectangle& r) const;
    // The box around both; an empty rectangle does not count.
    Rectangle unionWith(const Rectangle& r) const;
    void inflate(double dx, double dy) { x -= dx; width += 2 * dx; y -= dy; height += 2 * dy; }
    void inflatePoint(const Point& p) { inflate(p.x, p.y); }
    void offset(double dx, double dy) { x += dx; y += dy; }
    void offsetPoint(const Point& p) { offset(p.x, p.y); }
    bool equals(const Rectangle& r) const {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    Rectangle clone() const { return *this; }
    void setTo(double x_, double y_, double w, double h) { x = x_; y = y_; width = w; height = h; }
    void copyFrom(const Rectangle& r) { *this = r; }

    bool operator==(const Rectangle& r) const { return equals(r); }
};

}  // namespace platform
