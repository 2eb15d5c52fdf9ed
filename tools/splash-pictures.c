/* Draws the three start-up splash pictures into assets/splash/.
 *
 * Usage: cc -O2 tools/splash-pictures.c $(pkg-config --cflags --libs cairo) -lm -o /tmp/splash-pictures
 *        /tmp/splash-pictures assets/splash
 *
 * background.png: the picture that covers the stage; productLogo.png: the product's mark and
 * name; makerLogo.png: the maker's mark and name. The splash adapts its layout to their sizes.
 */
#include <cairo.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

/* Takes over the surface and destroys it whether or not writing succeeds, so callers must not use
   it afterwards. The status is kept first because the message follows the release. */
static int save(cairo_surface_t* s, const char* dir, const char* name) {
    char path[1024];
    snprintf(path, sizeof path, "%s/%s", dir, name);
    cairo_status_t st = cairo_surface_write_to_png(s, path);
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

/* The font, size and colour must be set before the call, since the measuring uses the current
   font. The ink is centred: with cx = 280, width 300 and bearing 4 the origin is 126 and the ink
   runs from 130 to 430. */
static void centredText(cairo_t* cr, const char* text, double cx, double baseline) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, baseline);
    cairo_show_text(cr, text);
}

static cairo_surface_t* background(void) {
    const int w = 750, h = 1334;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.93, 0.96, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.86, 0.97);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    /* Soft rings, so that the cover scaling and centring are visible. */
    for (int i = 0; i < 7; ++i) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_set_line_width(cr, 18);
        /* The radii go from 120 to 690 in steps of 95. From 405 on, the rings are cut by the left
           and right edges, and the last one shows only towards the corners. */
        cairo_arc(cr, w * 0.5, h * 0.5, 120 + i * 95, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    return s;
}

/* A quill: a feather's vane around a curved shaft, with a nib. */
static void quill(cairo_t* cr, double x, double y, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100.0, size / 100.0);
    cairo_move_to(cr, 20, 95);
    cairo_curve_to(cr, 10, 60, 40, 15, 90, 5);
    cairo_curve_to(cr, 80, 40, 55, 80, 20, 95);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.16, 0.33, 0.66);
    cairo_fill(cr);
    cairo_move_to(cr, 20, 95);
    cairo_curve_to(cr, 40, 70, 60, 40, 88, 8);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 20, 95);
    cairo_line_to(cr, 8, 110);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    cairo_set_line_width(cr, 5);
    /* Set after the shaft is stroked, so only the nib gets round ends. */
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

static cairo_surface_t* productLogo(void) {
    const int w = 560, h = 280;
    /* A new ARGB32 surface starts fully transparent, and nothing paints its ground, so just the
       mark and the text cover what lies behind. */
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    /* Half of 110 is 55, which centres the quill's box on the picture. It starts at y = 10, so the
       nib's end point lies at 10 + 121 = 131, above the name's baseline at 225. */
    quill(cr, w * 0.5 - 55, 10, 110);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 86);
    cairo_set_source_rgb(cr, 0.12, 0.2, 0.4);
    centredText(cr, "Lexiquill", w * 0.5, 225);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 26);
    cairo_set_source_rgb(cr, 0.3, 0.38, 0.55);
    centredText(cr, "your writing assistant", w * 0.5, 268);
    cairo_destroy(cr);
    return s;
}

static cairo_surface_t* makerLogo(void) {
    const int w = 330, h = 110;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    /* Three overlapping discs as the maker's mark. */
    const double colours[3][3] = {{0.93, 0.45, 0.2}, {0.98, 0.7, 0.2}, {0.3, 0.65, 0.45}};
    for (int i = 0; i < 3; ++i) {
        cairo_set_source_rgba(cr, colours[i][0], colours[i][1], colours[i][2], 0.9);
        /* The centres are 22 apart with a radius of 26, so neighbours overlap, and at 0.9 opacity
           the lower disc shines through a little. The row spans x = 14 to 110, which leaves a gap
           before the name at 120. */
        cairo_arc(cr, 40 + i * 22, 55, 26, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 48);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_move_to(cr, 120, 72);
    cairo_show_text(cr, "Pimora");
    cairo_destroy(cr);
    return s;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    int failed = 0;
    /* Each picture is tried even if an earlier one failed, and the exit code is 1 if at least one
       could not be written. The nested calls leak nothing, because save releases what the drawing
       function returns. */
    failed |= save(background(), argv[1], "background.png");
    failed |= save(productLogo(), argv[1], "productLogo.png");
    failed |= save(makerLogo(), argv[1], "makerLogo.png");
    return failed;
}
