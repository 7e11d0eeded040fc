// Whether every frame of the page (and of its frames) has loaded.
() => {
    const ready = doc => Array.from(doc.querySelectorAll('iframe')).every(f => {
        const d = f.contentDocument;
        return d === null || (d.readyState === 'complete' && ready(d));
    });
    return ready(document);
}
