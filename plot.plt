# Plots of the last calculation of parvelo, run by the program as "gnuplot -p plot.plt"
# in its working folder once the data files are written:
#   data1         frequency (MHz), load voltage (V)
#   data2, data3  frequency (MHz), reflection magnitude, standing-wave ratio of the
#                 output port (data2) and of the input port (data3)
# On a desktop the three plots share one window that stays open (-p). Where there is
# no display the same plots go to the file parvelo.png instead.

set encoding utf8

# Is there a display? On Windows and macOS gnuplot's default terminal draws a window
# of its own; elsewhere a window needs an X11 or Wayland display. gnuplot built
# without any window terminal starts with the terminal "unknown".
headless = 0
if (GPVAL_TERM eq "unknown" || GPVAL_TERM eq "dumb") { headless = 1 }
if (!headless && strstrt(GPVAL_SYSNAME, "Windows") == 0 && strstrt(GPVAL_SYSNAME, "Darwin") == 0) {
    if (strlen(system("printf '%s%s' \"$DISPLAY\" \"$WAYLAND_DISPLAY\" 2>/dev/null")) == 0) { headless = 1 }
}
if (headless) {
    if (strstrt(GPVAL_TERMINALS, "pngcairo") > 0) {
        set terminal pngcairo enhanced size 1000,1200 font "Sans,10"
    } else {
        set terminal png size 1000,1200
    }
    set output "parvelo.png"
} else {
    eval "set terminal " . GPVAL_TERM . " size 900,1000"
}

set grid
set key top right
set xlabel "Частота, МГц"

set multiplot layout 3,1 title "Расчет двойного П-контура"

set title "Напряжение на нагрузке"
set ylabel "U вых., В"
plot "data1" using 1:2 with lines lw 2 title "U вых."

set title "Модуль коэффициента отражения"
set ylabel "|Г|"
set yrange [0:1]
plot "data3" using 1:2 with lines lw 2 title "вход (S11)", \
     "data2" using 1:2 with lines lw 2 title "выход (S22)"

set title "КСВ"
set ylabel "КСВ"
set yrange [1:10]
plot "data3" using 1:3 with lines lw 2 title "вход", \
     "data2" using 1:3 with lines lw 2 title "выход"

unset multiplot
if (headless) { set output }
