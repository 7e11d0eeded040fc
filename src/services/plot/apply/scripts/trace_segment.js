// A straight line between two points given as fractions of the plot
// rectangle (y counted from the bottom). Needs x1, y1, x2, y2.
put('line', { x1: L + x1 * PW, y1: T + (1 - y1) * PH, x2: L + x2 * PW, y2: T + (1 - y2) * PH });
