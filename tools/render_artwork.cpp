// Draws the program's SVG artwork into files of plain pixels at the sizes
// the windows show it (shell/artwork.h), so that no window parses or draws
// SVG while the child waits. The build runs it over the copied data folder's
// "ui" folder; a file is rewritten only when its picture changed.
//
// A window that shows a picture at a size missing here still works (the
// picture is drawn from the SVG at run time); the tests that open the windows
// check that none has to.
#include "shell/artwork.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

struct Use {
    const char* name;
    int width, height;
};

const Use kUses[] = {
    // The start screen.
    {"start_title", 742, 61}, {"close_box", 37, 37}, {"videos_button", 105, 45}, {"logo", 104, 40},
    {"back_arrow", 52, 40},
    {"tile_simple", 72, 72}, {"tile_circle", 72, 72}, {"tile_table", 72, 72}, {"tile_shapes", 72, 72},
    {"tile_postcard", 72, 72}, {"tile_booklet", 72, 72}, {"tile_comicstrip", 72, 72}, {"tile_card", 72, 72},
    {"tile_multi", 72, 72}, {"tile_layouts", 72, 72}, {"tile_news", 72, 72}, {"tile_anywhere", 72, 72},
    {"tile_certificate", 72, 72}, {"tile_sign", 72, 72}, {"tile_display", 72, 72}, {"tile_leaflet", 72, 72},
    {"tile_borders", 72, 72}, {"tile_mylayout", 72, 72}, {"tile_posters", 72, 72},
    // The framed dialogs.
    {"close_box", 19, 19}, {"change_picture", 58, 50}, {"exit_picture", 56, 57}, {"save_picture", 57, 57},
    // The own file browser: its save and open pictures and its More button.
    {"file_browser_save", 64, 64}, {"file_browser_open", 64, 64}, {"more_button", 97, 33},
    {"more_button_notext", 97, 33},
    // The webcam window.
    {"webcam_camera", 63, 56}, {"webcam_sample", 49, 36}, {"webcam_settings_open", 29, 42},
    {"webcam_settings_close", 29, 42},
    // The options and work-folder windows.
    {"tugline", 11, 49}, {"mini_keyboard", 132, 44}, {"button_print", 48, 48}, {"scale_up", 17, 11},
    {"scale_down", 17, 11}, {"folder_open", 16, 16}, {"folder_closed", 16, 16},
    // The editor windows' title bar and corner buttons.
    {"button_new", 40, 40}, {"button_open", 40, 40}, {"button_save", 40, 40}, {"button_print", 40, 40},
    {"button_undo", 40, 40}, {"button_redo", 40, 40}, {"button_font", 40, 40}, {"button_exit", 40, 40},
    {"button_minimise", 40, 40}, {"button_webcam", 40, 40}, {"button_text_bigger", 40, 40}, {"button_text_smaller", 40, 40},
    // The size-choice window's count buttons and leaflet sizes.
    {"count_more", 37, 37}, {"count_fewer", 37, 37}, {"leaflet_large", 64, 48}, {"leaflet_small", 64, 48},
    // The fewest and most copies buttons of the several-copies panel.
    {"count_fewer", 17, 17}, {"count_more", 17, 17},
    // The table's row and column buttons.
    {"table_add_column", 37, 37}, {"table_add_row", 37, 37}, {"table_remove_column", 37, 37},
    {"table_remove_row", 37, 37},
    // The round page: its two turn buttons beside the circle, the pointers
    // that show which way a click on the circle turns it, and the big pen
    // over a fresh segment.
    {"circle_rotate_anticlockwise", 48, 48}, {"circle_rotate_clockwise", 48, 48},
    {"cursor_turn_clockwise", 32, 32}, {"cursor_turn_anticlockwise", 32, 32}, {"cursor_big_pen", 32, 32},
    // The postcard's turn button under the card.
    {"postcard_flip", 64, 48},
    // The folded sheet's page buttons on its pages' bottom corners.
    {"page_next", 40, 32}, {"page_back", 40, 32}, {"flap_open", 40, 32}, {"flap_close", 40, 32},
    // The general editor and the selection frame.
    {"add_icon", 32, 32}, {"tool_picture", 72, 72}, {"tool_text", 72, 72}, {"bin", 72, 72}, {"logo", 80, 31},
    {"hint_arrow", 56, 40}, {"allow_painting", 32, 32},
    // The right-click picture menu.
    {"menu_cut", 32, 32}, {"menu_copy", 32, 32}, {"menu_paste", 32, 32}, {"menu_import", 32, 32},
    // The painting tools' pointers.
    {"cursor_brush", 32, 32}, {"cursor_pencil", 32, 32}, {"cursor_rectangle", 32, 32},
    {"cursor_filled_rectangle", 32, 32}, {"cursor_ellipse", 32, 32}, {"cursor_filled_ellipse", 32, 32},
    {"cursor_line", 32, 32}, {"cursor_fill", 32, 32}, {"cursor_none", 32, 32}, {"cursor_typing", 32, 32},
    {"cursor_blend_spray", 32, 32}, {"cursor_starburst", 32, 32}, {"cursor_particle_spray", 32, 32},
    {"cursor_particle_burst", 32, 32},
    // The paint tools palette's buttons and the left panel's switch buttons.
    {"tool_brush", 48, 48}, {"tool_pencil", 48, 48}, {"tool_rectangle", 48, 48}, {"tool_filled_rectangle", 48, 48},
    {"tool_ellipse", 48, 48}, {"tool_filled_ellipse", 48, 48}, {"tool_line", 48, 48}, {"tool_fill", 48, 48},
    {"tool_blend_spray", 48, 48}, {"tool_starburst", 48, 48}, {"tool_particle_spray", 48, 48},
    {"tool_particle_burst", 48, 48},
    {"switch_felt_pens", 36, 36}, {"switch_paint_tools", 36, 36},
    // The page-border editor: its magnifying glass and its pointer.
    {"border_editor_frame", 325, 325}, {"cursor_border", 32, 32},
    // The font window.
    {"font_letter_a", 48, 48}, {"drop_arrow", 17, 28}, {"pen_lid", 40, 16}, {"felt_pen_red", 72, 16},
    {"felt_pen_yellow", 72, 16}, {"felt_pen_green", 72, 16}, {"felt_pen_blue", 72, 16},
    {"felt_pen_magenta", 72, 16}, {"felt_pen_brown", 72, 16}, {"felt_pen_black", 72, 16},
    // The whiteboard aids of every editor window: the on-screen keyboard and
    // the pictures on its keys, the mini key, and the pull-down string.
    {"keyboard_background", 527, 252}, {"key_backspace", 27, 21}, {"key_enter", 37, 27}, {"key_shift", 27, 29},
    {"keyboard_close", 24, 12}, {"mini_key", 78, 38}, {"string_cord", 12, 800}, {"string_handle", 38, 89},
    // The free-placement page: its typing button and the font button on a text box's frame.
    {"button_abc", 40, 40}, {"button_float_font", 21, 21},
    // The comic strip: the bubbles the child drags onto a panel, and the bin
    // that opens its lid while a bubble is held over it.
    {"bubble_speech", 72, 72}, {"bubble_thought", 72, 72}, {"bubble_caption", 72, 72}, {"bin_open", 72, 72},
};

struct Run {
    int written = 0, unchanged = 0, failed = 0;
};

void store(const QString& path, const QImage& image, Run& run)
{
    const QByteArray bytes = quilla::Artwork::pixelFileBytes(image);
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) {
        ++run.unchanged;
        return;
    }
    old.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "quilla_render_artwork: %s: could not be written\n", qPrintable(path));
        ++run.failed;
        return;
    }
    ++run.written;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quilla_render_artwork <ui folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    quilla::Artwork art;
    art.setFolder(folder);
    Run run;
    for (const Use& use : kUses) {
        const QString name = QString::fromLatin1(use.name);
        if (!QFileInfo::exists(folder + u'/' + name + QStringLiteral(".svg"))) {
            std::fprintf(stderr, "quilla_render_artwork: %s.svg is missing\n", use.name);
            ++run.failed;
            continue;
        }
        const QSize size(use.width, use.height);
        store(folder + u'/' + quilla::Artwork::pictureFileName(name, size), art.drawPicture(name, size), run);
    }
    using Motion = quilla::Artwork::Motion;
    for (const auto& [name, motion] : {std::pair{QStringLiteral("face_yes"), Motion::Nod},
                                       std::pair{QStringLiteral("face_no"), Motion::Shake}})
        store(folder + u'/' + quilla::Artwork::faceStripFileName(name, motion), art.drawFaceStrip(name, motion), run);
    std::printf("Artwork: %d written, %d unchanged, %d failed\n", run.written, run.unchanged, run.failed);
    return run.failed == 0 ? 0 : 1;
}
