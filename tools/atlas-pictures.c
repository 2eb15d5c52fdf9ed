/* Draws the app's sprite atlas "mainAtlas" and its background picture into a directory.
 *
 * Usage: atlas-pictures OUTDIR
 *   (built and run by the build: target lexiquill_assets, output in build/assets/)
 *
 * Writes OUTDIR/mainAtlas.png (every picture packed into one sheet with stb_rect_pack),
 * OUTDIR/mainAtlas.xml (one SubTexture element per picture: name, x, y, width, height) and
 * OUTDIR/mainbg.png (the dark blue picture behind every screen). Pictures are drawn at design
 * size (the 750 x 1334 target stage); the app scales them by the scaling factor. Pictures that
 * the app tints (checkBtn, smallArrow, backIcon) are drawn as one-colour shapes on
 * transparency, so a tint keeps their outline.
 */
#include <cairo.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

/* A painter draws with (0, 0) at its picture's top left corner and has to stay inside w x h. main
   clips, translates and restores around each call, so a painter may leave colours, line width,
   caps or the fill rule changed. */
typedef void (*Painter)(cairo_t* cr, double w, double h);

/* The name is printed unescaped into an XML attribute, so it must hold no quote, ampersand or
   angle bracket. w and h are the drawn size without the packing margin, and the same numbers reach
   the painter and the XML. */
typedef struct {
    const char* name;
    int w, h;
    Painter paint;
} Picture;

/* Takes the colour as 0xRRGGBB and the opacity apart from it. For example 0x1E83C4 splits into 30,
   131 and 196, which become about 0.12, 0.51 and 0.77. */
static void rgb(cairo_t* cr, unsigned c, double a) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, a);
}

/* Only adds the outline to the path; the caller fills or strokes it. cairo_arc draws the straight
   sides itself, by joining each arc's start to the end of the one before. r must not exceed half
   the shorter side, or the corners run into each other. */
static void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    /* Without a new sub-path, a current point left by earlier drawing would be joined to the first
       corner by a stray line. */
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

/* A quill: a feather's vane around a curved shaft, in a box of size x size. */
static void quill(cairo_t* cr, double x, double y, double size, unsigned color) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    /* The shape below is written in a 100 x 100 box and scaled to size. The stroke is drawn under
       the same scale, so its width grows too: at size 50 the width of 4 comes out as 2. */
    cairo_scale(cr, size / 100.0, size / 100.0);
    rgb(cr, color, 1);
    cairo_move_to(cr, 18, 96);
    cairo_curve_to(cr, 14, 60, 42, 16, 94, 4);
    cairo_curve_to(cr, 84, 40, 56, 74, 24, 84);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 10, 100);
    cairo_curve_to(cr, 30, 70, 52, 42, 80, 18);
    cairo_stroke(cr);
    cairo_restore(cr);
}

/* Strokes in whatever source colour is set, so callers choose the colour first. With the centre at
   (150, 45) and size 45 the tick runs from (127.5, 45) down to (144.6, 62.1) and up to (174.75,
   27). */
static void checkGlyph(cairo_t* cr, double cx, double cy, double size, double line) {
    cairo_set_line_width(cr, line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - size * 0.5, cy);
    cairo_line_to(cr, cx - size * 0.12, cy + size * 0.38);
    cairo_line_to(cr, cx + size * 0.55, cy - size * 0.4);
    cairo_stroke(cr);
}

static void chevron(cairo_t* cr, double w, double h, int up, unsigned color) {
    rgb(cr, color, 1);
    cairo_set_line_width(cr, w * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    /* The arms end at height top and meet at tip; swapping which is lower turns the sign over. For
       h = 50, pointing down gives 16 and 35, pointing up gives 34 and 15. */
    const double top = up ? h * 0.68 : h * 0.32, tip = up ? h * 0.3 : h * 0.7;
    cairo_move_to(cr, w * 0.18, top);
    cairo_line_to(cr, w * 0.5, tip);
    cairo_line_to(cr, w * 0.82, top);
    cairo_stroke(cr);
}

/* The line width comes from the caller in pixels, so two arrows can share this shape with
   different weight: smallArrow passes 20 * 0.22 = 4.4, bigArrow 40 * 0.16 = 6.4. */
static void arrowRight(cairo_t* cr, double w, double h, unsigned color, double line) {
    rgb(cr, color, 1);
    cairo_set_line_width(cr, line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, w * 0.25, h * 0.15);
    cairo_line_to(cr, w * 0.75, h * 0.5);
    cairo_line_to(cr, w * 0.25, h * 0.85);
    cairo_stroke(cr);
}

static void magnifier(cairo_t* cr, double w, double h, unsigned color) {
    rgb(cr, color, 1);
    cairo_set_line_width(cr, w * 0.11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, w * 0.42, h * 0.42, w * 0.27, 0, 2 * M_PI);
    cairo_stroke(cr);
    /* The ring's lower right point lies at 0.42 + 0.27 * 0.707, about 0.61, so a handle starting
       at 0.62 overlaps the ring's line and leaves no gap. This holds for square pictures, since
       the radius follows w alone. */
    cairo_move_to(cr, w * 0.62, h * 0.62);
    cairo_line_to(cr, w * 0.88, h * 0.88);
    cairo_stroke(cr);
}

/* --- the pictures */

static void msgBg(cairo_t* cr, double w, double h) {
    /* The inset of 1 leaves room for the border: a 2 pixel stroke reaches 1 pixel to each side of
       its path and would otherwise be cut by the clip. */
    roundRect(cr, 1, 1, w - 2, h - 2, 34);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.10, 0.19, 0.36, 0.97);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.06, 0.12, 0.25, 0.97);
    cairo_set_source(cr, g);
    /* The path is kept because the border below strokes the same outline. The pattern can be
       released right after, since the context holds its own reference until another source is set. */
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    rgb(cr, 0x8CD2FF, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    /* Decoration only in the left third: the labels start at 35 % of the width. */
    const double cx = w * 0.17, cy = h * 0.5, r = h * 0.28;
    /* At 650 x 260 the disc is centred at x = 110.5 with radius 72.8, so it ends near 183, well
       before the labels' start at 227.5. */
    rgb(cr, 0x1E83C4, 1);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    quill(cr, cx - r * 0.62, cy - r * 0.62, r * 1.24, 0xFFFFFF);
}

static void logo(cairo_t* cr, double w, double h) {
    quill(cr, 4, h * 0.12, h * 0.76, 0x8CD2FF);
    cairo_select_font_face(cr, "Open Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, h * 0.42);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "Lexiquill", &ext);
    /* The quill's box ends at 4 + 0.76 h and the word starts at 0.82 h, so this is the width left
       for the word: 280 - 98.4 = 181.6. */
    const double room = w - h * 0.82;
    double size = h * 0.42;
    /* The width depends on the font that is really found, so it is measured and the size shrunk in
       proportion. A width of 227 would turn size 50.4 into 40.32. The extents are taken again
       because the placement below needs the bearings of the final size. */
    if (ext.width > room) {
        size *= room / ext.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, "Lexiquill", &ext);
    }
    rgb(cr, 0xFFFFFF, 1);
    /* Subtracting the bearings places the ink itself, not the text origin: its left edge falls on
       0.82 h and its vertical middle on h / 2. */
    cairo_move_to(cr, h * 0.82 - ext.x_bearing, h * 0.5 - ext.y_bearing - ext.height / 2);
    cairo_show_text(cr, "Lexiquill");
}

static void seperator(cairo_t* cr, double w, double h) {
    rgb(cr, 0xFFFFFF, 0.7);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

static void menuToOpenBtn(cairo_t* cr, double w, double h) {
    rgb(cr, 0xFFFFFF, 0.16);
    cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
    cairo_fill(cr);
    rgb(cr, 0xFFFFFF, 1);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    /* The three bars lie symmetrically about the middle; for h = 56 they are at about 18.5, 28 and
       37.5. */
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, w * 0.28, h / 2 + i * h * 0.17);
        cairo_line_to(cr, w * 0.72, h / 2 + i * h * 0.17);
        cairo_stroke(cr);
    }
}

static void settingsBtn(cairo_t* cr, double w, double h) {
    rgb(cr, 0xFFFFFF, 1);
    const double cx = w / 2, cy = h / 2;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        /* Each tooth is drawn pointing up and turned by a multiple of 45 degrees about the centre.
           It reaches inwards to 0.26 of the size while the ring's outer radius is 0.32, so tooth
           and ring overlap without a seam. */
        cairo_rectangle(cr, -w * 0.07, -h * 0.46, w * 0.14, h * 0.2);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    /* Both circles run in the same direction, so the default winding rule would fill the inner one
       too; the even-odd rule leaves it as a hole. */
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, cx, cy, w * 0.32, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, w * 0.13, 0, 2 * M_PI);
    cairo_fill(cr);
}

static void smallArrow(cairo_t* cr, double w, double h) { arrowRight(cr, w, h, 0xFFFFFF, w * 0.22); }

static void bigArrow(cairo_t* cr, double w, double h) { arrowRight(cr, w, h, 0xFFFFFF, w * 0.16); }

static void searchIcon(cairo_t* cr, double w, double h) { magnifier(cr, w, h, 0x1E83C4); }

static void searchIconEdit(cairo_t* cr, double w, double h) { magnifier(cr, w, h, 0x8E8E93); }

static void fullCheckBtn(cairo_t* cr, double w, double h) {
    /* A radius of half the height makes both ends half circles: for h = 90 it is 44. */
    roundRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    rgb(cr, 0x1E83C4, 1);
    cairo_fill(cr);
    rgb(cr, 0xFFFFFF, 1);
    checkGlyph(cr, w / 2, h / 2, h * 0.5, h * 0.1);
}

static void checkBtn(cairo_t* cr, double w, double h) {
    roundRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    rgb(cr, 0x1E83C4, 1);
    cairo_fill(cr);
    /* An opaque glyph on the opaque pill: under the Enrichment button's tint every pixel takes
       one colour, so the glyph vanishes and the caption stands on a plain pill. */
    rgb(cr, 0xFFFFFF, 1);
    checkGlyph(cr, w / 2, h / 2, h * 0.45, h * 0.1);
}

static void copyIcon(cairo_t* cr, double w, double h) {
    rgb(cr, 0x1E83C4, 1);
    cairo_set_line_width(cr, w * 0.08);
    roundRect(cr, w * 0.12, w * 0.1, w * 0.5, h * 0.58, w * 0.08);
    cairo_stroke(cr);
    /* The front sheet comes second, and its white fill hides the part of the rear outline that it
       covers. At 50 x 50 the rear sheet spans (6, 5) to (31, 34) and the front one (19, 16) to
       (44, 45). */
    roundRect(cr, w * 0.38, h * 0.32, w * 0.5, h * 0.58, w * 0.08);
    rgb(cr, 0xFFFFFF, 1);
    cairo_fill_preserve(cr);
    rgb(cr, 0x1E83C4, 1);
    cairo_stroke(cr);
}

static void shareBtn(cairo_t* cr, double w, double h) {
    rgb(cr, 0x1E83C4, 1);
    /* Fractions of the picture's size. The middle entry is the joint where both lines meet, so the
       order matters; the discs drawn afterwards cover the line ends. */
    const double pts[3][2] = {{0.72, 0.2}, {0.25, 0.5}, {0.72, 0.8}};
    cairo_set_line_width(cr, w * 0.07);
    cairo_move_to(cr, pts[0][0] * w, pts[0][1] * h);
    cairo_line_to(cr, pts[1][0] * w, pts[1][1] * h);
    cairo_line_to(cr, pts[2][0] * w, pts[2][1] * h);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, pts[i][0] * w, pts[i][1] * h, w * 0.13, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

static void backIcon(cairo_t* cr, double w, double h) { chevron(cr, w, h, 0, 0x1D85C2); }

static void backIconUp(cairo_t* cr, double w, double h) { chevron(cr, w, h, 1, 0x1D85C2); }

/* To add a picture, write its painter and add a row; COUNT follows the table. Row order does not
   fix the place on the sheet, which the packer chooses. */
static const Picture pictures[] = {
    {"msgBg", 650, 260, msgBg},
    {"logo", 280, 120, logo},
    {"seperator", 2, 60, seperator},
    {"menuToOpenBtn", 56, 56, menuToOpenBtn},
    {"settingsBtn", 48, 48, settingsBtn},
    {"smallArrow", 20, 30, smallArrow},
    {"bigArrow", 40, 60, bigArrow},
    {"searchIcon", 36, 36, searchIcon},
    {"searchIconEdit", 36, 36, searchIconEdit},
    {"fullCheckBtn", 300, 90, fullCheckBtn},
    {"checkBtn", 240, 64, checkBtn},
    {"copyIcon", 50, 50, copyIcon},
    {"shareBtn", 50, 50, shareBtn},
    {"backIcon", 50, 50, backIcon},
    {"backIconUp", 50, 50, backIconUp},
};
/* PAD is added once to each side length, so every picture has 1 clear pixel around it and
   neighbours are at least 2 apart. That keeps filtered sampling at an edge from picking up the
   next picture. SHEET bounds both the width and the height. */
enum { COUNT = sizeof pictures / sizeof pictures[0], PAD = 2, SHEET = 1024 };

/* The caller owns the returned surface. RGB24 has no alpha, so the picture is opaque. */
static cairo_surface_t* background(void) {
    const int w = 750, h = 1334;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w * 0.3, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.07, 0.20, 0.40);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.03, 0.09, 0.22);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    /* Faint diagonal strokes, like lines on a page. */
    cairo_set_source_rgba(cr, 1, 1, 1, 0.035);
    cairo_set_line_width(cr, 26);
    /* Each stroke moves about 600 pixels to the right on its way down, so the range starts far
       left of the picture: the one for i = -5 runs from x = -600 to the bottom left corner. */
    for (int i = -8; i < 12; ++i) {
        cairo_move_to(cr, i * 120, 0);
        cairo_line_to(cr, i * 120 + h * 0.45, h);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    return s;
}

/* Returns 0 or 1, so main can combine results with |=. The surface stays the caller's. A surface
   that could not be created carries its error status and is reported here as well. */
static int write(cairo_surface_t* s, const char* dir, const char* name) {
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", dir, name);
    if (cairo_surface_write_to_png(s, path) != CAIRO_STATUS_SUCCESS) {
        fprintf(stderr, "atlas-pictures: cannot write %s\n", path);
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: atlas-pictures OUTDIR\n");
        return 2;
    }
    const char* dir = argv[1];

    stbrp_rect rects[COUNT];
    for (int i = 0; i < COUNT; ++i) {
        /* The id ties a packed rectangle back to its row in pictures. */
        rects[i].id = i;
        rects[i].w = pictures[i].w + PAD;
        rects[i].h = pictures[i].h + PAD;
    }
    /* Working memory of the packer, which must live as long as ctx. One node per pixel of sheet
       width means that it cannot run out of nodes. */
    stbrp_node nodes[SHEET];
    stbrp_context ctx;
    stbrp_init_target(&ctx, SHEET, SHEET, nodes, SHEET);
    if (!stbrp_pack_rects(&ctx, rects, COUNT)) {
        fprintf(stderr, "atlas-pictures: the pictures do not fit a %d x %d sheet\n", SHEET, SHEET);
        return 1;
    }
    /* The sheet is cut to the lowest edge in use, margin included, so the packing has to come
       before the surface is created. */
    int used = 1;
    for (int i = 0; i < COUNT; ++i)
        if (rects[i].y + rects[i].h > used) used = rects[i].y + rects[i].h;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SHEET, used);
    cairo_t* cr = cairo_create(sheet);
    char xmlPath[4096];
    snprintf(xmlPath, sizeof xmlPath, "%s/mainAtlas.xml", dir);
    FILE* xml = fopen(xmlPath, "w");
    if (!xml) {
        fprintf(stderr, "atlas-pictures: cannot write %s\n", xmlPath);
        return 1;
    }
    fprintf(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"mainAtlas.png\">\n");
    for (int i = 0; i < COUNT; ++i) {
        const Picture* p = &pictures[rects[i].id];
        /* Half the padding moves the picture into the middle of its rectangle: one packed at (0,
           0) is drawn at (1, 1). Drawing and XML share these values and so cannot disagree. */
        const int x = rects[i].x + PAD / 2, y = rects[i].y + PAD / 2;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, p->w, p->h);
        /* The clip is set in sheet coordinates, before the translation, and keeps strokes that
           overshoot off the neighbours. A clip can only shrink until the matching restore, so each
           picture needs its own save. */
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        p->paint(cr, p->w, p->h);
        cairo_restore(cr);
        fprintf(xml, "    <SubTexture name=\"%s\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n", p->name, x, y,
                p->w, p->h);
    }
    fprintf(xml, "</TextureAtlas>\n");
    /* Buffered text may reach the disk only on closing, so a full disk can show up here. The PNG
       files are still written after a failure, which the exit code then reports. */
    int failed = fclose(xml) != 0;
    cairo_destroy(cr);
    failed |= write(sheet, dir, "mainAtlas.png");
    cairo_surface_destroy(sheet);
    cairo_surface_t* bg = background();
    failed |= write(bg, dir, "mainbg.png");
    cairo_surface_destroy(bg);
    return failed;
}
