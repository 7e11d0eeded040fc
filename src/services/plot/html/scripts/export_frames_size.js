// The size a page of frames asks to be shown at (the `tw-size` its builder
// writes), and the size its content takes.
() => {
    if (!document.querySelector('iframe')) return null;
    const meta = document.querySelector('meta[name="tw-size"]');
    const asked = meta ? (meta.getAttribute('content') || '').split('x').map(Number) : [0, 0];
    const root = document.documentElement;
    return [Math.max(asked[0] || 0, root.scrollWidth), Math.max(asked[1] || 0, root.scrollHeight)];
}
