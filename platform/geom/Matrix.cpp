/*
 * Implements composition, inversion and box building for affine matrices, and the bounds of a
 * transformed rectangle. Operations change the matrix in place and append to what it already does,
 * except createBox() and createGradientBox(), which overwrite all six fields.
 */
#include "platform/geom/Matrix.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void Matrix::concat(const Matrix& m) {
    // All six results are computed before any is stored, since each field feeds several of them.
    // This also keeps m.concat(m) correct.
    double na = a * m.a + b * m.c;
    double nb = a * m.b + b * m.d;
    double nc = c * m.a + d * m.c;
    double nd = c * m.b + d * m.d;
    double ntx = tx * m.a + ty * m.c + m.tx;
    double nty = tx * m.b + ty * m.d + m.ty;
    a = na; b = nb; c = nc; d = nd; tx = ntx; ty = nty;
}

void Matrix::invert() {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) {
        a = b = c = d = 0;
        tx = -tx;
        ty = -ty;
        return;
    }
    double na = d / det;
    double nb = -b / det;
    double nc = -c / det;
    double nd = a / det;
    // The translation is carried back through the inverted linear part. For scale 2 with tx 10, na
    // is 0.5 and the new tx is -5, so x = 3 maps to 16 and back to 3.
    double ntx = -(na * tx + nc * ty);
    double nty = -(nb * tx + nd * ty);
    a = na; b = nb; c = nc; d = nd; tx = ntx; ty = nty;
}

void Matrix::scale(double sx, double sy) {
    a *= sx; c *= sx; tx *= sx;
    b *= sy; d *= sy; ty *= sy;
}

void Matrix::rotate(double angle) {
    double cs = std::cos(angle);
    double sn = std::sin(angle);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::createBox(double scaleX, double scaleY, double rotation, double tx_, double ty_) {
    double cs = std::cos(rotation);
    double sn = std::sin(rotation);
    a = cs * scaleX;
    b = sn * scaleY;
    c = -sn * scaleX;
    d = cs * scaleY;
    tx = tx_;
    ty = ty_;
}

void Matrix::createGradientBox(double width, double height, double rotation, double tx_, double ty_) {
    // The gradient square is centred on the origin, so the translation goes to the middle of the
    // box. For width 200 and no rotation, -819.2 maps to tx and 819.2 to tx + 200.
    createBox(width / (2 * kGradientHalf), height / (2 * kGradientHalf), rotation, tx_ + width / 2,
              ty_ + height / 2);
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                  transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    // Rotation, skew or a negative scale can make any corner the outermost, so all four are
    // compared.
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x); x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y); y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform
