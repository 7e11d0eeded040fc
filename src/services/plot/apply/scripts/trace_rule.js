// A vertical rule at the fraction x1 of the plot width, from y1 to y2 (as
// fractions of the plot height counted from the bottom).
put('line', { x1: L + x1 * PW, y1: T + (1 - y1) * PH, x2: L + x1 * PW, y2: T + (1 - y2) * PH });
