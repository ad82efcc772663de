# tk_buttons: the N-button program in Tk 8.6, timed beside the toolkit's
# own: a 1000x800 window, N push buttons captioned Button<i> in 10 columns
# of 99 px and rows of 26 px wrapping at 780, every button drawn, then exit.
#   wish tk_buttons.tcl [N]   (default 500)
set n [expr {$argc > 0 ? [lindex $argv 0] : 500}]
wm title . bench
wm geometry . 1000x800+0+0
for {set i 0} {$i < $n} {incr i} {
    button .b$i -text "Button$i" -borderwidth 2 -padx 0 -pady 0 -highlightthickness 0
    place .b$i -x [expr {5 + ($i % 10) * 99}] -y [expr {5 + ($i / 10) * 26 % 780}] -width 95 -height 24
}
tkwait visibility .
# Buttons draw at idle time, after their exposures came in.
update
update idletasks
exit
