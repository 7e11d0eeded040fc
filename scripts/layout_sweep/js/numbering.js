/* Names every element of the document as it first enters it, so that the
   same element has the same name on the page as built and after a method: its
   tag, class and `data-idx` as written, and how many elements of that kind
   came before it. A group a method wraps around the drawing, or a block it
   adds, renames nothing else. Runs in every frame before the page's own
   scripts. */
(() => {
  const ids = new WeakMap(), counts = new Map();
  const SKIP = /^(style|script|link|meta|title|desc|metadata|defs|noscript|template|head|html|body)$/i;
  // What a picture keeps undrawn (gradients, patterns, clip paths) is named
  // by no one: the parser adds its parts one by one, and whether they reach
  // the observer with their container or on their own depends on where the
  // parser breaks its work, which would shift every later name of a kind.
  const UNDRAWN = 'defs, metadata, template';
  function name(node) {
    if (node.nodeType !== 1 || SKIP.test(node.tagName)) return;
    if (node.parentElement && node.parentElement.closest(UNDRAWN)) return;
    if (!ids.has(node)) {
      const kind = [node.tagName, node.getAttribute('class') || '', node.getAttribute('data-idx') || '',
                    node.hasAttribute('data-legend') ? 'legend' : ''].join('|');
      const n = counts.get(kind) || 0;
      counts.set(kind, n + 1);
      ids.set(node, kind + '|' + n);
    }
    for (const child of node.children) name(child);
  }
  new MutationObserver(records => {
    for (const r of records) for (const n of r.addedNodes) name(n);
  }).observe(document, {childList: true, subtree: true});
  Object.defineProperty(window, '__twSweepIds', {value: ids, enumerable: false});
})();
