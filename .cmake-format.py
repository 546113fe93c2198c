# cmake-format's settings for the build files (checked by .ci/lint).
with section("format"):
    line_width = 80
    tab_size = 2
    dangle_parens = False
    max_subgroups_hwrap = 3
    max_pargs_hwrap = 6

with section("markup"):
    # Comments stay as written.
    enable_markup = False
