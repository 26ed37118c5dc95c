# Reads a map's spot list (THEME.spots) and writes what render.sh derives from it.
#
#   awk -v mode=cor -f spots.awk THEME.spots   the chest coordinates file: one "xxxx yyyy" line per
#                                              chest, CR LF, in the order of the list
#   awk -v mode=trail -f spots.awk THEME.spots the map's trail through the spots in list order: a
#                                              path with id "trail" that the map strokes as it likes
#   awk -v mode=spots -f spots.awk THEME.spots a shadow and an X at every chest
#
# The list holds, one per line, "chest X Y" (a chest's top-left corner, in whole twips from the map's
# top-left corner) and "via X Y" (a bend of the trail, in twips, which may lie beyond the map's edge
# where the trail comes in); blank lines and lines starting with # are skipped. Exactly 20 chests.

function fail(message) {
    printf "spots.awk: %s line %d: %s\n", FILENAME, FNR, message > "/dev/stderr"
    failed = 1
    exit 1
}

BEGIN {
    TWIPS_PER_UNIT = 7.5      # the map is 8655 x 5595 twips, drawn on a 1154 x 746 canvas
    CHEST_WIDTH = 465
    CHESTS = 20
    # where on the chest the trail and the X meet it, and where its shadow lies (twips from its corner)
    MARK_X = CHEST_WIDTH / 2; MARK_Y = 210; SHADOW_Y = 345
    if (mode != "cor" && mode != "trail" && mode != "spots") {
        print "spots.awk: mode must be cor, trail or spots" > "/dev/stderr"; failed = 1; exit 1
    }
}

/^[ \t]*(#|$)/ { next }

{
    if (NF != 3 || !($1 == "chest" && $2 ~ /^[0-9]+$/ && $3 ~ /^[0-9]+$/ || $1 == "via" && $2 ~ /^-?[0-9]+$/ && $3 ~ /^-?[0-9]+$/))
        fail("expected \"chest X Y\" or \"via X Y\" with whole numbers of twips, got \"" $0 "\"")
    n++
    if ($1 == "chest") {
        chests++
        chestX[chests] = $2; chestY[chests] = $3
        px[n] = ($2 + MARK_X) / TWIPS_PER_UNIT; py[n] = ($3 + MARK_Y) / TWIPS_PER_UNIT
    } else {
        px[n] = $2 / TWIPS_PER_UNIT; py[n] = $3 / TWIPS_PER_UNIT
    }
}

END {
    if (failed) exit 1
    if (chests != CHESTS) { printf "spots.awk: %s has %d chests, not %d\n", FILENAME, chests, CHESTS > "/dev/stderr"; exit 1 }
    if (mode == "cor") {
        for (i = 1; i <= chests; i++) printf "%4d %4d\r\n", chestX[i], chestY[i]
        exit 0
    }
    if (mode == "spots") {
        for (i = 1; i <= chests; i++) {
            x = (chestX[i] + MARK_X) / TWIPS_PER_UNIT
            printf "    <use xlink:href=\"#spot-shadow\" x=\"%.1f\" y=\"%.1f\"/>\n", x, (chestY[i] + SHADOW_Y) / TWIPS_PER_UNIT
            printf "    <use xlink:href=\"#spot-x\" x=\"%.1f\" y=\"%.1f\"/>\n", x, (chestY[i] + MARK_Y) / TWIPS_PER_UNIT
        }
        exit 0
    }
    # the trail: a Catmull-Rom curve through the points, written as cubic Bezier segments
    px[0] = px[1]; py[0] = py[1]; px[n + 1] = px[n]; py[n + 1] = py[n]
    d = sprintf("M%.1f,%.1f", px[1], py[1])
    for (i = 1; i < n; i++)
        d = d sprintf(" C%.1f,%.1f %.1f,%.1f %.1f,%.1f",
                      px[i] + (px[i + 1] - px[i - 1]) / 6, py[i] + (py[i + 1] - py[i - 1]) / 6,
                      px[i + 1] - (px[i + 2] - px[i]) / 6, py[i + 1] - (py[i + 2] - py[i]) / 6,
                      px[i + 1], py[i + 1])
    printf "    <path id=\"trail\" fill=\"none\" d=\"%s\"/>\n", d
}
