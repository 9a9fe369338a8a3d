// The drawing library's calls, bound on first use: the library (with pixman,
// fontconfig and FreeType behind it) is loaded when something is first drawn,
// not when the plug-in is loaded. Include this header instead of <cairo.h>;
// each call below then goes through a pointer resolved once, at its first use.
#pragma once

#include <cairo.h>

namespace lazy_cairo {

// The address of a function of the drawing library, loaded on the first call.
// The library is a dependency of the installed package: when it cannot be
// loaded or lacks the function, the process ends with a message, as it would
// had the library been linked and missing.
void* Function(const char* name);

} // namespace lazy_cairo

// One pointer per call site, resolved by the first call that passes there.
#define DRUVE_LAZY_CAIRO(fn)                                                                       \
    ([]() noexcept {                                                                               \
        static const auto pointer =                                                                \
            reinterpret_cast<decltype(&::fn)>(::lazy_cairo::Function(#fn));                        \
        return pointer;                                                                            \
    }())

// The calls this layer makes; another call must be added here before it is used.
#define cairo_arc DRUVE_LAZY_CAIRO(cairo_arc)
#define cairo_arc_negative DRUVE_LAZY_CAIRO(cairo_arc_negative)
#define cairo_clip DRUVE_LAZY_CAIRO(cairo_clip)
#define cairo_close_path DRUVE_LAZY_CAIRO(cairo_close_path)
#define cairo_create DRUVE_LAZY_CAIRO(cairo_create)
#define cairo_destroy DRUVE_LAZY_CAIRO(cairo_destroy)
#define cairo_fill DRUVE_LAZY_CAIRO(cairo_fill)
#define cairo_font_extents DRUVE_LAZY_CAIRO(cairo_font_extents)
#define cairo_font_options_create DRUVE_LAZY_CAIRO(cairo_font_options_create)
#define cairo_font_options_destroy DRUVE_LAZY_CAIRO(cairo_font_options_destroy)
#define cairo_font_options_set_antialias DRUVE_LAZY_CAIRO(cairo_font_options_set_antialias)
#define cairo_image_surface_create DRUVE_LAZY_CAIRO(cairo_image_surface_create)
#define cairo_image_surface_create_for_data DRUVE_LAZY_CAIRO(cairo_image_surface_create_for_data)
#define cairo_image_surface_get_data DRUVE_LAZY_CAIRO(cairo_image_surface_get_data)
#define cairo_image_surface_get_stride DRUVE_LAZY_CAIRO(cairo_image_surface_get_stride)
#define cairo_line_to DRUVE_LAZY_CAIRO(cairo_line_to)
#define cairo_move_to DRUVE_LAZY_CAIRO(cairo_move_to)
#define cairo_new_path DRUVE_LAZY_CAIRO(cairo_new_path)
#define cairo_rectangle DRUVE_LAZY_CAIRO(cairo_rectangle)
#define cairo_restore DRUVE_LAZY_CAIRO(cairo_restore)
#define cairo_save DRUVE_LAZY_CAIRO(cairo_save)
#define cairo_scale DRUVE_LAZY_CAIRO(cairo_scale)
#define cairo_select_font_face DRUVE_LAZY_CAIRO(cairo_select_font_face)
#define cairo_set_antialias DRUVE_LAZY_CAIRO(cairo_set_antialias)
#define cairo_set_fill_rule DRUVE_LAZY_CAIRO(cairo_set_fill_rule)
#define cairo_set_font_options DRUVE_LAZY_CAIRO(cairo_set_font_options)
#define cairo_set_font_size DRUVE_LAZY_CAIRO(cairo_set_font_size)
#define cairo_set_line_cap DRUVE_LAZY_CAIRO(cairo_set_line_cap)
#define cairo_set_line_join DRUVE_LAZY_CAIRO(cairo_set_line_join)
#define cairo_set_line_width DRUVE_LAZY_CAIRO(cairo_set_line_width)
#define cairo_set_miter_limit DRUVE_LAZY_CAIRO(cairo_set_miter_limit)
#define cairo_set_source_rgb DRUVE_LAZY_CAIRO(cairo_set_source_rgb)
#define cairo_set_source_rgba DRUVE_LAZY_CAIRO(cairo_set_source_rgba)
#define cairo_show_text DRUVE_LAZY_CAIRO(cairo_show_text)
#define cairo_status DRUVE_LAZY_CAIRO(cairo_status)
#define cairo_stroke DRUVE_LAZY_CAIRO(cairo_stroke)
#define cairo_surface_destroy DRUVE_LAZY_CAIRO(cairo_surface_destroy)
#define cairo_surface_flush DRUVE_LAZY_CAIRO(cairo_surface_flush)
#define cairo_surface_status DRUVE_LAZY_CAIRO(cairo_surface_status)
#define cairo_text_extents DRUVE_LAZY_CAIRO(cairo_text_extents)
#define cairo_translate DRUVE_LAZY_CAIRO(cairo_translate)
