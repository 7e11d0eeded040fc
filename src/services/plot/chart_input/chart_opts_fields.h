// The 226 request options in declared order, one line each:
//     X(key, value type, reader)
// The key is both the field name of `ChartOpts` and its JSON name. `strict` fields
// are converted by the common conversion rules of the request reader;
// `pixels` (`width`, `height`) take any number and round it to a whole pixel;
// `lenient_percent` (`fill_opacity`) and `lenient_indices` (`priority`) have
// readers of their own that never fail. This list is the single source of the
// record's fields and of the reader's table of recognised keys.
#pragma once

// clang-format off
#define TARN_CHART_OPTS(X) \
    X(width, std::int32_t, pixels)                                               /* chart width in pixels; every builder has its own default */ \
    X(height, std::int32_t, pixels)                                              /* chart height in pixels; every builder has its own default */ \
    X(x_label, std::string, strict)                                              /* x-axis title */ \
    X(y_label, std::string, strict)                                              /* y-axis title */ \
    X(z_label, std::string, strict)                                              /* z-axis title (3D and ternary charts) */ \
    X(gridlines, bool, strict)                                                   /* draw grid lines */ \
    X(sort_order, std::string, strict)                                           /* sort keyword handed to the shared sorting functions */ \
    X(hover_json, std::string, strict)                                           /* text holding a JSON array of hover-slot objects; turned into hover slots by hj */ \
    X(legend_position, std::string, strict)                                      /* legend placement: read by the page settings of the request-option steps and by several families */ \
    X(scene, std::string, strict)                                                /* 3D scene name: read by the 3D builders and, on 3D pages, by request-option step 1 */ \
    X(orientation3d, std::string, strict)                                        /* 3D orientation: request-option step 0 */ \
    X(palette, std::vector<std::uint32_t>, strict)                               /* series colours, each 0xRRGGBB; read through pal */ \
    X(background, std::string, strict)                                           /* page background colour; wins over bg_color; also read by the grid page and by families */ \
    X(bg_color, std::string, strict)                                             /* page background colour used when background is absent */ \
    X(no_x_axis, bool, strict)                                                   /* hide the x axis */ \
    X(no_y_axis, bool, strict)                                                   /* hide the y axis */ \
    X(color_hex, std::uint32_t, strict)                                          /* single series colour 0xRRGGBB */ \
    X(orientation, std::string, strict)                                          /* orientation keyword; horizontal when is_horiz accepts it */ \
    X(orientation_option, std::uint8_t, strict)                                  /* page rotation code */ \
    X(show_text, bool, strict)                                                   /* show text labels */ \
    X(color_groups, std::vector<std::string>, strict)                            /* group name per item, for colouring by group */ \
    X(show_points, bool, strict)                                                 /* show point markers (read by: line, fast canvas pages, box/violin) */ \
    X(show_regression, bool, strict)                                             /* draw a regression fit (read by: scatter) */ \
    X(regression_type, std::string, strict)                                      /* regression kind name (read by: scatter) */ \
    X(bins, std::int32_t, strict)                                                /* bin count (read by: histogram, heatmap, hexbin, density/ridgeline) */ \
    X(min_count, std::int32_t, strict)                                           /* smallest count per bin (read by: hexbin) */ \
    X(max_points, std::uint64_t, strict)                                         /* largest number of points drawn before down-sampling */ \
    X(voxel_size, double, strict)                                                /* voxel size (read by: 3D/maps) */ \
    X(cone_size, double, strict)                                                 /* cone size (read by: 3D/maps) */ \
    X(tube_radius, double, strict)                                               /* tube radius (read by: 3D/maps) */ \
    X(n_steps, std::uint64_t, strict)                                            /* number of steps (read by: 3D/maps) */ \
    X(iso_level, double, strict)                                                 /* iso-surface level (read by: 3D/maps) */ \
    X(show_counts, bool, strict)                                                 /* show counts (read by: histogram) */ \
    X(overlay_color_hex, std::uint32_t, strict)                                  /* overlay colour 0xRRGGBB (read by: histogram) */ \
    X(show_values, bool, strict)                                                 /* show value labels */ \
    X(color_low, std::uint32_t, strict)                                          /* colour of the low end, 0xRRGGBB (read by: bar, scatter, heatmap, bubble) */ \
    X(color_mid, std::uint32_t, strict)                                          /* colour of the middle, 0xRRGGBB (read by: heatmap) */ \
    X(color_high, std::uint32_t, strict)                                         /* colour of the high end, 0xRRGGBB (read by: bar, scatter, heatmap, bubble) */ \
    X(col_labels, std::vector<std::string>, strict)                              /* column labels (read by: heatmap) */ \
    X(show_pct, bool, strict)                                                    /* show percentages (read by: pie/funnel) */ \
    X(labeled, bool, strict)                                                     /* draw labels (read by: pie/funnel) */ \
    X(inner_radius_ratio, double, strict)                                        /* inner radius as a fraction of the outer radius (read by: pie/funnel) */ \
    X(left_label, std::string, strict)                                           /* title of the left side (read by: slope/bullet) */ \
    X(right_label, std::string, strict)                                          /* title of the right side (read by: slope/bullet) */ \
    X(stacked, bool, strict)                                                     /* stack the series (read by: area) */ \
    X(series_names, std::vector<std::string>, strict)                            /* one name per series of the data field series */ \
    X(targets, std::vector<double>, strict)                                      /* target values (read by: slope/bullet) */ \
    X(max_vals, std::vector<double>, strict)                                     /* maximum values (read by: slope/bullet) */ \
    X(ranges, std::vector<double>, strict)                                       /* range values (read by: heatmap, slope/bullet) */ \
    X(comparisons, std::vector<double>, strict)                                  /* comparison values (read by: treemap, slope/bullet) */ \
    X(comparison, double, strict)                                                /* comparison value (read by: gauge/waterfall) */ \
    X(color_values, std::vector<double>, strict)                                 /* one number per item for colour mapping */ \
    X(color_labels, std::vector<std::string>, strict)                            /* colour labels (read by: 3D/maps) */ \
    X(filled, bool, strict)                                                      /* fill the shapes (read by: density/ridgeline, radar) */ \
    X(fill_opacity, std::int32_t, lenient_percent)                               /* fill opacity in percent (read by: line, density/ridgeline, radar) */ \
    X(bandwidth, double, strict)                                                 /* kernel bandwidth (read by: box/violin, density/ridgeline) */ \
    X(overlap, double, strict)                                                   /* overlap of the ridges (read by: density/ridgeline) */ \
    X(min_font, double, strict)                                                  /* smallest font size (read by: word cloud) */ \
    X(max_font, double, strict)                                                  /* largest font size (read by: word cloud) */ \
    X(min_val, double, strict)                                                   /* lower end of the scale (read by: fast canvas pages, gauge/waterfall) */ \
    X(max_val, double, strict)                                                   /* upper end of the scale (read by: fast canvas pages, gauge/waterfall) */ \
    X(label, std::string, strict)                                                /* value label (read by: gauge/waterfall) */ \
    X(history, std::vector<double>, strict)                                      /* earlier values (read by: gauge/waterfall) */ \
    X(base_style, std::string, strict)                                           /* base style name (read by: gauge/waterfall) */ \
    X(series_name_start, std::string, strict)                                    /* name of the start series (read by: dumbbell/gantt, 3D/maps) */ \
    X(series_name_end, std::string, strict)                                      /* name of the end series (read by: dumbbell/gantt, 3D/maps) */ \
    X(point_labels, std::vector<std::string>, strict)                            /* one label per point (read by: 3D/maps) */ \
    X(interval_ms, std::uint32_t, strict)                                        /* time between slides in milliseconds (slideshow page) */ \
    X(cols, std::uint64_t, strict)                                               /* number of columns of the grid page */ \
    X(gap, std::int32_t, strict)                                                 /* gap between the cells of the grid page in pixels (read by: histogram) */ \
    X(cell_height, std::int32_t, strict)                                         /* cell height in pixels */ \
    X(eps, double, strict)                                                       /* neighbourhood radius of density clustering (read by: cluster charts) */ \
    X(min_samples, std::uint64_t, strict)                                        /* smallest neighbourhood size of density clustering (read by: cluster charts) */ \
    X(k, std::uint64_t, strict)                                                  /* number of clusters (read by: cluster charts, dendrogram) */ \
    X(max_iter, std::uint64_t, strict)                                           /* iteration limit (read by: cluster charts) */ \
    X(normalize, bool, strict)                                                   /* normalise the input (read by: cluster charts) */ \
    X(images, std::vector<std::optional<std::string>>, strict)                   /* one image source per item, null for none */ \
    X(descriptions, std::vector<std::vector<std::vector<std::string>>>, strict)  /* description lines per item, as lists of lists of texts */ \
    X(variant, std::string, strict)                                              /* variant name of the chart family; every family has its own variant table and default */ \
    X(panel_variant, std::string, strict)                                        /* panel variant name */ \
    X(marginal, std::string, strict)                                             /* marginal chart kind */ \
    X(offset_groups, std::vector<std::string>, strict)                           /* offset group per bar (read by: bar, 3D/maps) */ \
    X(widths, std::vector<double>, strict)                                       /* width per bar (read by: bar, heatmap, 3D/maps) */ \
    X(super_categories, std::vector<std::string>, strict)                        /* super-category per bar (read by: bar, 3D/maps) */ \
    X(icon_size, std::int32_t, strict)                                           /* icon size (read by: bar) */ \
    X(max_icons_per_column, std::int32_t, strict)                                /* icons per column (read by: bar) */ \
    X(units_per_icon, double, strict)                                            /* units per icon (read by: bar, 3D/maps) */ \
    X(unit_description, std::string, strict)                                     /* unit description (read by: bar) */ \
    X(corner_radius, std::int32_t, strict)                                       /* corner radius (read by: bar) */ \
    X(bar_gap, double, strict)                                                   /* gap between bars (read by: bar) */ \
    X(bargroup_gap, double, strict)                                              /* gap between bar groups (read by: bar) */ \
    X(ring_gap, double, strict)                                                  /* gap between rings (read by: 3D/maps) */ \
    X(line_shape, std::string, strict)                                           /* line shape name (read by: line) */ \
    X(step_shape, std::string, strict)                                           /* step shape name (read by: line) */ \
    X(spline_tension, double, strict)                                            /* spline tension (read by: line) */ \
    X(dash_pattern, std::string, strict)                                         /* dash pattern (read by: line) */ \
    X(stroke_width, double, strict)                                              /* stroke width (read by: line, scatter, histogram, bubble, dendrogram) */ \
    X(marker_size, std::int32_t, strict)                                         /* marker size (read by: line) */ \
    X(gap_threshold, double, strict)                                             /* gap threshold (read by: line) */ \
    X(spark_cols, std::uint64_t, strict)                                         /* columns of sparklines (read by: line) */ \
    X(spark_cell_w, std::int32_t, strict)                                        /* sparkline cell width (read by: line) */ \
    X(spark_cell_h, std::int32_t, strict)                                        /* sparkline cell height (read by: line) */ \
    X(stack_fill, bool, strict)                                                  /* fill stacked lines (read by: line) */ \
    X(fill_opacity_f, double, strict)                                            /* fill opacity as a number (read by: line) */ \
    X(min_size, double, strict)                                                  /* smallest marker size (read by: scatter, bubble, orbit/pulse/web) */ \
    X(max_size, double, strict)                                                  /* largest marker size (read by: scatter, bubble, orbit/pulse/web) */ \
    X(point_size, double, strict)                                                /* point size (read by: scatter, scatter matrix) */ \
    X(symbol, std::string, strict)                                               /* marker symbol name (read by: scatter) */ \
    X(symbols, std::vector<std::string>, strict)                                 /* marker symbol per item (read by: scatter, circle packing) */ \
    X(pull, std::vector<double>, strict)                                         /* pull-out per slice (read by: pie/funnel) */ \
    X(subplot_titles, std::vector<std::string>, strict)                          /* titles of the small multiples (read by: pie/funnel) */ \
    X(subplot_cols, std::uint64_t, strict)                                       /* columns of the small multiples (read by: pie/funnel) */ \
    X(proportional, bool, strict)                                                /* proportional sizes (read by: pie/funnel) */ \
    X(min_label_frac, double, strict)                                            /* smallest slice fraction that gets a label (read by: pie/funnel) */ \
    X(center_text, std::string, strict)                                          /* centre text (read by: pie/funnel) */ \
    X(center_subtext, std::string, strict)                                       /* centre subtext (read by: pie/funnel) */ \
    X(secondary_values, std::vector<double>, strict)                             /* values of the second ring (read by: pie/funnel) */ \
    X(secondary_labels, std::vector<std::string>, strict)                        /* labels of the second ring (read by: pie/funnel) */ \
    X(pattern, std::string, strict)                                              /* fill pattern name (read by: pie/funnel) */ \
    X(cell_shape, std::string, strict)                                           /* cell shape name (read by: heatmap specials) */ \
    X(cell_shape2, std::string, strict)                                          /* second cell shape name (read by: heatmap specials) */ \
    X(layout, std::string, strict)                                               /* layout name (read by: heatmap specials) */ \
    X(notch, bool, strict)                                                       /* notched boxes (read by: box/violin) */ \
    X(jitter, double, strict)                                                    /* jitter (read by: box/violin) */ \
    X(boxen_depth, std::uint64_t, strict)                                        /* letter-value box depth (read by: box/violin) */ \
    X(violin_overlay, bool, strict)                                              /* overlay a violin */ \
    X(fill_opacity_real, double, strict)                                         /* fill opacity as a number (read by: box/violin) */ \
    X(box_stroke_width, double, strict)                                          /* box stroke width (read by: box/violin) */ \
    X(colorscale, std::string, strict)                                           /* colour-scale name */ \
    X(colorbar_position, std::string, strict)                                    /* colour-bar placement: request-option step 1 on 2D pages (read by: heatmap, 3D/maps) */ \
    X(origin_lower, bool, strict)                                                /* origin at the lower corner (read by: heatmap) */ \
    X(show_box, bool, strict)                                                    /* show the inner box (read by: box/violin) */ \
    X(show_mean, bool, strict)                                                   /* show the mean (read by: box/violin) */ \
    X(highlight_index, std::int32_t, strict)                                     /* highlighted line (read by: parallel coordinates) */ \
    X(color_axis, std::int32_t, strict)                                          /* axis that colours the lines (read by: parallel coordinates) */ \
    X(category_indices, std::vector<std::int32_t>, strict)                       /* category index per item (read by: parallel coordinates, word cloud) */ \
    X(annotations, std::vector<Annotation>, strict)                              /* annotations drawn on the finished page */ \
    X(shape, std::string, strict)                                                /* mask shape name (read by: word cloud) */ \
    X(mask, std::vector<std::int32_t>, strict)                                   /* mask cells (read by: word cloud) */ \
    X(mask_width, std::int32_t, strict)                                          /* mask width (read by: word cloud) */ \
    X(mask_height, std::int32_t, strict)                                         /* mask height (read by: word cloud) */ \
    X(points_x, std::vector<double>, strict)                                     /* x positions of points (read by: word cloud) */ \
    X(points_y, std::vector<double>, strict)                                     /* y positions of points (read by: word cloud) */ \
    X(cluster_labels, std::vector<std::string>, strict)                          /* cluster labels (read by: word cloud) */ \
    X(edges_i, std::vector<std::int32_t>, strict)                                /* edge source indices (read by: sankey, chord/arc/hive/circos, word cloud) */ \
    X(edges_j, std::vector<std::int32_t>, strict)                                /* edge target indices (read by: sankey, chord/arc/hive/circos, word cloud) */ \
    X(edges_w, std::vector<double>, strict)                                      /* edge weights (read by: sankey, chord/arc/hive/circos, word cloud) */ \
    X(theme, std::string, strict)                                                /* page theme name; also read by a few families */ \
    X(despine, bool, strict)                                                     /* hide the axis lines: request-option step 2 */ \
    X(no_value, bool, strict)                                                    /* hide value texts: request-option step 3 */ \
    X(watermark_text, std::string, strict)                                       /* watermark text: request-option step 4 */ \
    X(watermark_opacity, double, strict)                                         /* watermark opacity: request-option step 4 */ \
    X(caption, std::string, strict)                                              /* caption text: request-option step 5 */ \
    X(glow_color, std::string, strict)                                           /* glow colour: request-option step 6 */ \
    X(highlight_at, std::uint64_t, strict)                                       /* index of the highlighted item: request-option step 7 */ \
    X(highlight_color, std::string, strict)                                      /* highlight colour: request-option step 7 */ \
    X(hline_value, double, strict)                                               /* value of a horizontal line: request-option step 8 */ \
    X(hline_color, std::string, strict)                                          /* colour of the horizontal line: request-option step 8 */ \
    X(hline_label, std::string, strict)                                          /* label of the horizontal line: request-option step 8 */ \
    X(subtitle, std::string, strict)                                             /* subtitle text: request-option step 9 */ \
    X(shadow_blur, std::int32_t, strict)                                         /* shadow blur: request-option step 10 */ \
    X(shadow_color, std::string, strict)                                         /* shadow colour: request-option step 10 */ \
    X(pulse_duration, double, strict)                                            /* pulse duration: request-option step 11 */ \
    X(pulse_index, std::vector<std::uint64_t>, strict)                           /* indices of the pulsing items: request-option step 11 */ \
    X(pulse_above, double, strict)                                               /* pulse the items above this value: request-option step 11 */ \
    X(pulse_color, std::string, strict)                                          /* pulse colour: request-option step 11 */ \
    X(priority, std::vector<std::uint64_t>, lenient_indices)                     /* priority indices (read by: density/ridgeline) */ \
    X(text_info, std::string, strict)                                            /* slice text keyword (read by: pie/funnel) */ \
    X(outline_color, std::string, strict)                                        /* outline colour: request-option step 12 */ \
    X(outline_width, double, strict)                                             /* outline width: request-option step 12 */ \
    X(value_labels, bool, strict)                                                /* value labels on: request-option step 13 */ \
    X(value_labels_decimals, std::int32_t, strict)                               /* decimals of the value labels: request-option step 13 */ \
    X(value_labels_color, std::string, strict)                                   /* colour of the value labels: request-option step 13 */ \
    X(error_bars_margin, double, strict)                                         /* error bar margin: request-option step 14 */ \
    X(error_bars_color, std::string, strict)                                     /* error bar colour: request-option step 14 */ \
    X(delta_labels, bool, strict)                                                /* delta labels on: request-option step 15 */ \
    X(delta_labels_pos_color, std::string, strict)                               /* colour of rising deltas: request-option step 15 */ \
    X(delta_labels_neg_color, std::string, strict)                               /* colour of falling deltas: request-option step 15 */ \
    X(cumulative_line_color, std::string, strict)                                /* cumulative line colour: request-option step 16 */ \
    X(rank_badges_top_n, std::uint64_t, strict)                                  /* number of ranked items that get a badge: request-option step 17 */ \
    X(rank_badges_color, std::string, strict)                                    /* rank badge colour: request-option step 17 */ \
    X(title_color, std::string, strict)                                          /* title colour: page settings of the request-option steps */ \
    X(export_button, bool, strict)                                               /* add an export button: page settings of the request-option steps */ \
    X(log_scale, bool, strict)                                                   /* logarithmic scale: request-option step 18 (read by: orbit/pulse/web) */ \
    X(moving_average_window, std::uint64_t, strict)                              /* moving-average window: request-option step 19 */ \
    X(moving_average_color, std::string, strict)                                 /* moving-average colour: request-option step 19 */ \
    X(outliers_threshold, double, strict)                                        /* outlier threshold: request-option step 20 */ \
    X(outliers_color, std::string, strict)                                       /* outlier colour: request-option step 20 */ \
    X(fill_between_color, std::string, strict)                                   /* fill-between colour: request-option step 21 */ \
    X(fill_between_opacity, double, strict)                                      /* fill-between opacity: request-option step 21 */ \
    X(box_annotate_color, std::string, strict)                                   /* box annotation colour: request-option step 22 */ \
    X(pct_of_total, bool, strict)                                                /* percent-of-total labels on: request-option step 23 */ \
    X(pct_of_total_decimals, std::int32_t, strict)                               /* decimals of the percent-of-total labels: request-option step 23 */ \
    X(pct_of_total_color, std::string, strict)                                   /* colour of the percent-of-total labels: request-option step 23 */ \
    X(correlation_badge_color, std::string, strict)                              /* correlation badge colour: request-option step 24 */ \
    X(highlight_range_low, std::uint64_t, strict)                                /* first index of the highlighted range: request-option step 25 */ \
    X(highlight_range_high, std::uint64_t, strict)                               /* last index of the highlighted range: request-option step 25 */ \
    X(highlight_range_color, std::string, strict)                                /* highlighted range colour: request-option step 25 */ \
    X(highlight_range_opacity, double, strict)                                   /* highlighted range opacity: request-option step 25 */ \
    X(iqr_band_color, std::string, strict)                                       /* interquartile band colour: request-option step 26 */ \
    X(iqr_band_opacity, double, strict)                                          /* interquartile band opacity: request-option step 26 */ \
    X(growth_badge_color, std::string, strict)                                   /* growth badge colour: request-option step 27 */ \
    X(zscore_heat, bool, strict)                                                 /* z-score heat colouring on: request-option step 28 */ \
    X(pareto_marker_threshold, double, strict)                                   /* Pareto marker threshold: request-option step 29 */ \
    X(pareto_marker_color, std::string, strict)                                  /* Pareto marker colour: request-option step 29 */ \
    X(diff_from_mean, bool, strict)                                              /* difference-from-mean on: request-option step 30 */ \
    X(diff_from_mean_pos_color, std::string, strict)                             /* colour above the mean: request-option step 30 */ \
    X(diff_from_mean_neg_color, std::string, strict)                             /* colour below the mean: request-option step 30 */ \
    X(scatter_regression_color, std::string, strict)                             /* scatter regression line colour: request-option step 31 */ \
    X(scatter_regression_width, double, strict)                                  /* scatter regression line width: request-option step 31 */ \
    X(cluster_eps, double, strict)                                               /* clustering radius: request-option step 32 */ \
    X(cluster_min_samples, std::uint64_t, strict)                                /* clustering smallest neighbourhood: request-option step 32 */ \
    X(rolling_std_band_window, std::uint64_t, strict)                            /* rolling standard-deviation window: request-option step 33 */ \
    X(rolling_std_band_color, std::string, strict)                               /* rolling standard-deviation band colour: request-option step 33 */ \
    X(rolling_std_band_opacity, double, strict)                                  /* rolling standard-deviation band opacity: request-option step 33 */ \
    X(forecast_line_periods, std::uint64_t, strict)                              /* forecast periods: request-option step 34 */ \
    X(forecast_line_color, std::string, strict)                                  /* forecast line colour: request-option step 34 */ \
    X(percentile_band_low, double, strict)                                       /* lower percentile of the band: request-option step 35 */ \
    X(percentile_band_high, double, strict)                                      /* upper percentile of the band: request-option step 35 */ \
    X(percentile_band_color, std::string, strict)                                /* percentile band colour: request-option step 35 */ \
    X(percentile_band_opacity, double, strict)                                   /* percentile band opacity: request-option step 35 */ \
    X(error_low, std::vector<double>, strict)                                    /* lower error per bar (read by: bar) */ \
    X(error_high, std::vector<double>, strict)                                   /* upper error per bar (read by: bar) */ \
    X(overlay_line, std::vector<double>, strict)                                 /* values of an overlay line (read by: bar) */ \
    X(overlay_line_label, std::string, strict)                                   /* label of the overlay line (read by: bar) */ \
    X(capacity, std::uint64_t, strict)                                           /* capacity (read by: fast canvas pages) */
