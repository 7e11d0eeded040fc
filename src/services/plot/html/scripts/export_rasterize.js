// Draws an SVG text as a PNG at `scale` in the browser, which paints its
// filters; answers the PNG as base64, or null when the image is too large
// for a canvas.
async ([svg, scale]) => {
    const img = new Image();
    img.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
    await img.decode();
    const root = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
    const w = parseFloat(root.getAttribute('width')) || img.naturalWidth;
    const h = parseFloat(root.getAttribute('height')) || img.naturalHeight;
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(w * scale);
    canvas.height = Math.round(h * scale);
    const ctx = canvas.getContext('2d');
    if (!ctx || canvas.width < 1 || canvas.height < 1) return null;
    ctx.drawImage(img, 0, 0, canvas.width, canvas.height);
    const url = canvas.toDataURL('image/png');
    return url.startsWith('data:image/png;base64,') ? url.slice(22) : null;
}
